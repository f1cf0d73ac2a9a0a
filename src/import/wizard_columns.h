// The widths of the import wizard's preview columns: each column is as wide as the longest of the values
// it previews needs to be read whole (within a limit), and the columns after it move along; the wizard
// then scrolls across them.
#pragma once

namespace fv {

class TImportWizardForm;

void FitPreviewColumns(TImportWizardForm& wizard);

}  // namespace fv
