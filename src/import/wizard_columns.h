// The widths of the import wizard's preview columns: each column is as wide as the longest of the values
// it previews needs to be read whole (within a limit), and the columns after it move along, all of them
// within the window's width: where the values want more, each column gets its share of the room.
#pragma once

namespace fv {

class TImportWizardForm;

void FitPreviewColumns(TImportWizardForm& wizard);

}  // namespace fv
