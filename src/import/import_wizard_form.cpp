// The import wizard: its controls, their checks, the overflow list and the preview of the source rows.
//
//   Delimiter: [Tab......] Code [9 ]   Category column [0 ]  or Category for all records [Category A]
//   Import mode: [New Import (Create a new Folivex database)]   [Refresh Mapping Table]
//   Overflow columns (go to Further Details): [......................................]
//   Source rows (preview) and the Folivex field each source column goes to:
//          1     2     3   ...  24
//   1st [....][....][....] ...
//   2nd [....][....][....]
//   3rd [....][....][....]
//   Field  [1]   [2]   [3] ...
//   Image  [ ]   [ ]   [ ] ...                                     [Import] [Cancel]
#include "import/import_wizard_form.h"

#include "import/db_form.h"
#include "import/wizard_columns.h"

#include <algorithm>
#include <vector>
#include "platform/ui/bevel.h"
#include "platform/ui/bit_btn.h"
#include "platform/ui/button.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "records/record_text.h"

namespace fv {

namespace {

const char* const NewImport = "New Import (Create a new Folivex database)";
const char* const AppendImport = "Append input to Existing Folivex database";
const char* const OtherDelimiter = "Other(specify value)";

// Column layout: 24 columns side by side.
constexpr int ColumnPitch = TImportWizardForm::ColumnPitch;
// Column i (0-based) has its preview cells at x = 35 + 40·i, so column 24's cells run from 955 to
// 994. With DesignWidth = 35 + 23·40 + 39 + 10 = 1004, the panel ends 10 pixels after the last
// cell.
constexpr int PreviewLeft = TImportWizardForm::PreviewLeft, PreviewWidth = TImportWizardForm::CellWidth;
constexpr int MapLeft = PreviewLeft + TImportWizardForm::MapOffset, MapWidth = 24;
constexpr int CheckLeft = PreviewLeft + TImportWizardForm::CheckOffset;
constexpr int NumberLeft = PreviewLeft + TImportWizardForm::NumberOffset, NumberTop = 224;
constexpr int PreviewTop = 242, PreviewPitch = 22;
// MapTop = 242 + 3·22 + 6 = 314 places the Field row just under the third preview row. CheckTop =
// 340, and the client height CheckTop + 60 = 400 leaves room for the Import and Cancel buttons at
// y 368.
constexpr int MapTop = PreviewTop + 3 * PreviewPitch + 6;
constexpr int CheckTop = MapTop + 26;

// The limit of nine digits keeps std::stoi below int's range: 999,999,999 fits where a tenth digit
// might not. An empty text is false, so callers such as RefreshMapTable and MappingClash fall back
// to column 0.
bool AllDigits(const std::string& text) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// A single space counts as empty: RefreshMapTable fills cells with " ", and MapToDBChange turns a
// lone " " into "".
bool Blank(const std::string& text) { return text.empty() || text == " "; }

}  // namespace

TImportWizardForm::TImportWizardForm(Component* owner, Program& program)
    : ProgramForm(owner, program, "ImportWizardForm") {
    SetCaption("Import Wizard");
    Position = FormPosition::ScreenCenter;
    const int width = DesignWidth;
    const int height = CheckTop + 60;
    SetClientSize(width, height);
    MainPanel = Add<Panel>(this, "MainPanel", 0, 0, width, height);
    MainPanel->BevelOuter = BevelKind::None;

    DelimiterLabel = Add<Label>(MainPanel, "DelimiterLabel", 8, 14, 60, 13, "Delimiter:");
    ImportCombo = Add<ComboBox>(MainPanel, "ImportCombo", 80, 10, 150, 21);
    ImportCombo->Style = ComboBox::ComboStyle::DropDownList;
    // The delimiter list holds the candidates' names in their order, then the "Other" entry.
    // ImportComboChange relies on that order when it maps an index back to DelimiterCandidates.
    std::vector<std::string> names;
    for (const DelimiterCandidate& c : DelimiterCandidates) names.push_back(c.Name);
    names.push_back(OtherDelimiter);
    ImportCombo->SetItems(names);
    ImportCombo->SetItemIndex(0);
    CodeLabel = Add<Label>(MainPanel, "CodeLabel", 240, 14, 30, 13, "Code");
    // The starting text "9" equals delimiterCode_'s initial value, so the box and the code in
    // force agree before any handler runs. Three characters hold any code up to 255.
    Delimiter = Add<Edit>(MainPanel, "Delimiter", 274, 10, 40, 21, "9");
    Delimiter->SetMaxLength(3);

    CategoryFieldLabel = Add<Label>(MainPanel, "CategoryFieldLabel", 340, 14, 96, 13, "Category column");
    ImportCategoryField = Add<Edit>(MainPanel, "ImportCategoryField", 440, 10, 40, 21, "0");
    ImportCategoryField->SetMaxLength(3);
    CategoryLabel = Add<Label>(MainPanel, "CategoryLabel", 496, 14, 170, 13, "or Category for all records");
    ImportCategory = Add<Edit>(MainPanel, "ImportCategory", 670, 10, 200, 21, "Category A");
    ImportCategory->SetMaxLength(60);

    ModeLabel = Add<Label>(MainPanel, "ModeLabel", 8, 46, 72, 13, "Import mode:");
    ImportMode = Add<ComboBox>(MainPanel, "ImportMode", 86, 42, 300, 21);
    ImportMode->Style = ComboBox::ComboStyle::DropDownList;
    ImportMode->SetItems({NewImport, AppendImport});
    ImportMode->SetItemIndex(0);
    Button1 = Add<Button>(MainPanel, "Button1", 404, 40, 150, 25, "Refresh Mapping Table");

    OverflowLabel = Add<Label>(MainPanel, "OverflowLabel", 8, 80, 240, 13, "Overflow columns (go to Further Details):");
    OverflowFields = Add<Edit>(MainPanel, "OverflowFields", 252, 76, 618, 21);

    PreviewLabel = Add<Label>(MainPanel, "PreviewLabel", 8, 200, 420, 13,
                              "Source rows (preview) and the Folivex field each source column goes to:");
    Font small = GetFont();
    small.Size = 7;
    const char* rowNames[] = {"1st", "2nd", "3rd"};
    for (int r = 0; r < PreviewRows; ++r)
        Add<Label>(MainPanel, std::string("RowLabel") + char('1' + r), 4, PreviewTop + r * PreviewPitch + 4, 28, 13,
                   rowNames[r]);
    FieldRowLabel = Add<Label>(MainPanel, "FieldRowLabel", 4, MapTop + 4, 38, 13, "Field");
    ImageRowLabel = Add<Label>(MainPanel, "ImageRowLabel", 4, CheckTop, 38, 13, "Image");
    for (int i = 0; i < Columns; ++i) {
        const std::string n = std::to_string(i + 1);
        const int offset = i * ColumnPitch;
        ColumnNumber[i] = Add<Label>(MainPanel, "ColumnNumber" + n, NumberLeft + offset, NumberTop, 16, 13, n);
        for (int r = 0; r < PreviewRows; ++r) {
            const std::string name = r == 0 ? "MapFrom" + n : "MapFrom" + std::to_string(r + 1) + "_" + n;
            Edit* cell = Add<Edit>(MainPanel, name, PreviewLeft + offset, PreviewTop + r * PreviewPitch, PreviewWidth, 20);
            // The preview cells are read-only, disabled and skipped by Tab, so focus moves only
            // through the Field and Image boxes.
            cell->SetReadOnly(true);
            cell->SetEnabled(false);
            cell->SetFont(small);
            cell->SetTabStop(false);
            MapFrom[std::size_t(r)][std::size_t(i)] = cell;
        }
        // Each Field box starts with its own column number, so column n maps to field n. Two
        // characters cover field numbers up to 20.
        MapToDB[i] = Add<Edit>(MainPanel, "MapToDB" + n, MapLeft + offset, MapTop, MapWidth, 21, n);
        MapToDB[i]->SetMaxLength(2);
        CheckImage[i] = Add<CheckBox>(MainPanel, "CheckImage" + n, CheckLeft + offset, CheckTop, 17, 17);
    }
    // There are 20 fields: columns 21 to 24 start without one (they go to the overflow list).
    for (int i = 20; i < Columns; ++i) MapToDB[std::size_t(i)]->SetText("");
    // The buttons do not close the form on their own. GoImportButtonClick sets the modal result
    // only after FieldClash finds nothing, so a clash leaves the wizard open.
    GoImportButton =
        AddOkButton(MainPanel, "GoImportButton", width - 176, height - 32, 80, 25, {.closes = false}, "Import");
    BitBtn2 = AddCancelButton(MainPanel, "BitBtn2", width - 90, height - 32, 80, 25, {.closes = false});

    // The handlers are attached only after every control has its starting text, so the
    // constructor's SetText and SetItemIndex calls run none of them.
    ImportCombo->OnChange = [this](Component* s) { ImportComboChange(s); };
    Delimiter->OnChange = [this](Component* s) { DelimiterChange(s); };
    ImportCategoryField->OnChange = [this](Component* s) { ImportCategoryFieldChange(s); };
    // On exit too, so leaving the box blank turns it into "0" even when no change event fired.
    ImportCategoryField->OnExit = [this](Component* s) { ImportCategoryFieldChange(s); };
    ImportCategory->OnChange = [this](Component* s) { ImportCategoryChange(s); };
    for (int i = 0; i < Columns; ++i) {
        // i is captured by value; the handlers take the 1-based column number.
        MapToDB[std::size_t(i)]->OnChange = [this, i](Component*) { MapToDBChange(i + 1); };
        CheckImage[std::size_t(i)]->OnClick = [this, i](Component*) { ImageClick(i + 1); };
    }
    Button1->OnClick = [this](Component* s) { RefreshMapTable(s); };
    GoImportButton->OnClick = [this](Component* s) { GoImportButtonClick(s); };
    BitBtn2->OnClick = [this](Component* s) { BitBtn2Click(s); };
    OnShow = [this](Component* s) { FormShow(s); };
    OnActivate = [this](Component* s) { FormActivate(s); };
    // With the starting mapping this lists "21,22,23,24, + All extra columns".
    CalcScrollFieldsClick(this);
    Hide();
}

// RefreshMapTable returns at once while P.ReadingConfig is set, so the flag must be cleared before
// the refresh at the end of this handler.
void TImportWizardForm::FormShow(Component* sender) {
    // No configuration is read while the wizard is up. The flag is set from the program's start until a
    // load has read one, so the first import of a run (the last database at start) would preview nothing.
    P.ReadingConfig = 0;
    // Dropping the cache makes SurveyOf read the rows again even when the new stream reuses the
    // same buffer address and size.
    survey_.reset();  // a new file (or the same, changed) may stand where the last one stood
    // The check runs before the refresh, so the preview is drawn under the mapping that will be
    // shown. PutMapping writes the default without the per-box handlers correcting it.
    if (!MappingFitsSource()) PutMapping(DefaultMapping());
    RefreshMapTable(sender);
}

void TImportWizardForm::FormActivate(Component*) {
    // The list shows its selected entry and the load goes by the text: a text put in by the configuration
    // selects its entry, so that the mode shown is the mode used. Any other text is a new import.
    ImportMode->SetItemIndex(ImportMode->Text() == AppendImport ? 1 : 0);
}

TImportWizardForm::Mapping TImportWizardForm::CurrentMapping() const {
    Mapping m;
    for (std::size_t i = 0; i < std::size_t(Columns); ++i) {
        m.MapToDB[i] = MapToDB[i]->Text();
        m.Image[i] = CheckImage[i]->Checked();
    }
    m.CategoryField = ImportCategoryField->Text();
    m.Category = ImportCategory->Text();
    return m;
}

// Image stays all false through value-initialisation, and boxes 21 to 24 stay empty strings. This
// matches the boxes as the constructor leaves them, so a fresh wizard compares equal to the
// default.
TImportWizardForm::Mapping TImportWizardForm::DefaultMapping() {
    Mapping m;
    // There are 20 fields: columns 21 to 24 start without one (they go to the overflow list).
    for (int i = 0; i < 20; ++i) m.MapToDB[std::size_t(i)] = std::to_string(i + 1);
    m.CategoryField = "0";
    m.Category = "Category A";
    return m;
}

void TImportWizardForm::PutMapping(const Mapping& m) {
    // The previous flag is kept and put back rather than cleared, so a PutMapping called while
    // choices are being restored leaves those handlers silenced.
    const bool restoring = restoring_;
    restoring_ = true;
    for (std::size_t i = 0; i < std::size_t(Columns); ++i) {
        MapToDB[i]->SetText(m.MapToDB[i]);
        CheckImage[i]->SetChecked(m.Image[i]);
    }
    ImportCategoryField->SetText(m.CategoryField);
    ImportCategory->SetText(m.Category);
    // ImageClick is silenced here and would otherwise do this count, so it is redone from the
    // mapping.
    ImageColumnCount = int(std::count(m.Image.begin(), m.Image.end(), true));
    restoring_ = restoring;
    CalcScrollFieldsClick(this);
}

// The default mapping fits any source. Any other mapping needs a previous import with the same
// mapping, the same column count and identical heads. For example, the same file with one more
// column gets the default.
bool TImportWizardForm::MappingFitsSource() const {
    const Mapping shown = CurrentMapping();
    if (shown == DefaultMapping()) return true;
    return imported_ && imported_->Used == shown && imported_->Columns == SourceColumns() &&
           imported_->Heads == SourceHeads();
}

std::vector<std::string> TImportWizardForm::SourceHeads() const {
    std::vector<std::string> heads;
    // For a query the heads are its column names; an inactive query gives none.
    if (P.OdbcImport) {
        const OdbcQuery& query = P.DBForm->Query;
        if (query.Active())
            for (const QueryColumn& column : query.Columns()) heads.push_back(column.Name);
        return heads;
    }
    if (!ImportFile) return heads;
    TextStream& file = *ImportFile;
    // The first record is read from the top, and the stream is rewound afterwards, so the preview
    // and the import still start at the first row. At most 24 heads are kept.
    file.Rewind();
    RecordTextReader reader(file, delimiterCode_, QuotedValues::Protected);
    // Columns past the wizard's are told apart by their number alone.
    while (!file.Eof() && file.Position() < file.Size() && heads.size() < std::size_t(Columns)) {
        heads.push_back(reader.ReadSlot());
        if (reader.EndOfRecord) break;
    }
    file.Rewind();
    return heads;
}

void TImportWizardForm::ImportComboChange(Component* sender) {
    if (restoring_) return;
    const int index = ImportCombo->ItemIndex();
    // No selection (-1) changes nothing.
    if (index < 0) return;
    if (index < 8) {
        // Setting the text runs DelimiterChange, which parses it and refreshes the preview. The
        // "Other" entry only beeps and focuses the box, leaving the code in force until a code is
        // typed.
        Delimiter->SetText(std::to_string(DelimiterCandidates[index].Code));
    } else {
        P.App.Beep(BeepKind::Default);
        Delimiter->SetFocus();
    }
    RefreshMapTable(sender);
}

void TImportWizardForm::DelimiterChange(Component* sender) {
    if (restoring_) return;
    const std::string text = Delimiter->Text();
    // A blank box keeps delimiterCode_ unchanged, so the code in force stays the last usable one.
    if (Blank(text)) return;
    std::optional<int> code = ParseDelimiterCode(text);
    if (!code) {
        P.App.Beep(BeepKind::Exclamation);
        P.App.ShowMessage("Error: The Delimiter must be a character code between 1 and 255 (not 10, 13 or 34)");
        // Back to the code in force; its own change runs the preview.
        Delimiter->SetText(std::to_string(delimiterCode_));
        return;
    }
    delimiterCode_ = *code;
    RefreshMapTable(sender);
}

void TImportWizardForm::ImportCategoryFieldChange(Component* sender) {
    if (restoring_) return;
    // Both SetText calls below can re-enter this handler or ImportCategoryChange. busy_ counts the
    // nesting so that only the outermost call refreshes the preview, and it does so once.
    ++busy_;
    if (Blank(ImportCategoryField->Text())) ImportCategoryField->SetText("0");
    const std::string text = ImportCategoryField->Text();
    const bool inRange = InNumberRange(NumberRange::CategoryColumn, text);
    // stoi is reached only when InNumberRange accepted the text. An out-of-range text gives -1,
    // which then clears the fixed category below just as any column other than 0 does.
    const int n = inRange ? std::stoi(text) : -1;
    if (!inRange) {
        P.App.Beep(BeepKind::Exclamation);
        P.App.ShowMessage("Error: Category field must be between 0 and 21");
        ImportCategoryField->SetText("1");
    }
    // A source column and a fixed category exclude each other. Typing "3" clears the category, and
    // ImportCategoryChange then sees a blank category with column "3" and changes nothing more.
    if (n != 0) ImportCategory->SetText("");
    --busy_;
    if (busy_ == 0) RefreshMapTable(sender);
}

void TImportWizardForm::ImportCategoryChange(Component* sender) {
    if (restoring_) return;
    ++busy_;
    const std::string text = ImportCategory->Text();
    // A non-blank category forces the column to "0". Blanking the category while the column is "0"
    // sets the column to "1", so something still supplies the category. The nested field handler
    // sees busy_ above 0 and leaves the refresh to this one.
    if (!Blank(text)) {
        if (ImportCategoryField->Text() != "0") ImportCategoryField->SetText("0");
    } else if (ImportCategoryField->Text() == "0") {
        ImportCategory->SetText("");
        ImportCategoryField->SetText("1");
    }
    --busy_;
    if (busy_ == 0) RefreshMapTable(sender);
}

void TImportWizardForm::MapToDBChange(int column) {
    if (restoring_) return;
    Edit* edit = MapToDB[std::size_t(column - 1)];
    if (edit->Text() == " ") {
        edit->SetText("");
        return;  // the change of the text ran this handler again
    }
    const std::string text = edit->Text();
    if (!text.empty()) {
        // The SetText below re-enters this handler with an empty text, and that call rebuilds the
        // overflow list.
        if (!InNumberRange(NumberRange::FieldNumber, text)) {
            P.App.Beep(BeepKind::Default);
            P.App.ShowMessage("Error: A Folivex Field can only be in the range 1-20 (or blank)");
            edit->SetText("");
            return;
        }
        CheckBox* image = CheckImage[std::size_t(column - 1)];
        // A column goes either to a field or to the image list, so giving it a field number
        // unticks its image box.
        if (image->Checked()) image->SetChecked(false);
    }
    CalcScrollFieldsClick(edit);
}

void TImportWizardForm::ImageClick(int column) {
    if (restoring_) return;
    // The ticks are recounted from all 24 boxes on every click, so unticking lowers the count as
    // well.
    ImageColumnCount = 0;
    for (CheckBox* box : CheckImage) ImageColumnCount += box->Checked() ? 1 : 0;
    CheckBox* box = CheckImage[std::size_t(column - 1)];
    // The warning appears once. After that ImageLimitWarning stays false unless PutBackChoices
    // restores it.
    if (box->Checked() && ImageColumnCount > 4 && ImageLimitWarning) {
        P.App.Beep(BeepKind::Default);
        P.App.ShowMessage("Error: Only 4 Import fields may be nominated as Images, Others are ignored.");
        ImageLimitWarning = false;
    }
    // Clearing the Field box runs MapToDBChange with an empty text. That call sees no field
    // number, so it leaves the box just ticked alone.
    if (box->Checked()) MapToDB[std::size_t(column - 1)]->SetText("");
    CalcScrollFieldsClick(box);
}

void TImportWizardForm::CalcScrollFieldsClick(Component*) {
    std::string list;
    for (int i = 0; i < Columns; ++i) {
        // A column joins the overflow list only when it has neither a field number nor an image
        // tick. With every column assigned, the text is just ", + All extra columns".
        if (!MapToDB[std::size_t(i)]->Text().empty() || CheckImage[std::size_t(i)]->Checked()) continue;
        if (!list.empty()) list += ",";
        list += std::to_string(i + 1);
    }
    OverflowFields->SetText(list + ", + All extra columns");
}

void TImportWizardForm::RefreshMapTable(Component* sender) {
    if (restoring_) return;
    if (P.ReadingConfig) return;
    P.App.SetScreenCursor(Cursor::HourGlass);
    // Every cell is first set to " ", so cells that the rows do not reach show nothing from an
    // earlier preview.
    for (auto& row : MapFrom)
        for (Edit* cell : row) cell->SetText(" ");
    const std::string& field = ImportCategoryField->Text();
    // A non-numeric column text gives 0. No source column is numbered 0, so no column is skipped.
    const int categoryColumn = AllDigits(field) ? std::stoi(field) : 0;
    // With no fixed category, the category column is left out of the preview and later columns
    // move one cell left. With category column 2, source columns 1, 3, 4 … show in cells 1, 2, 3
    // …, in line with the Field boxes they feed.
    const bool skipCategory = ImportCategory->Text().empty();
    if (P.OdbcImport) RefreshFromQuery(categoryColumn, skipCategory);
    else RefreshFromFile(categoryColumn, skipCategory);
    FitPreviewColumns(*this);
    CalcScrollFieldsClick(sender);
    P.App.SetScreenCursor(Cursor::Default);
}

void TImportWizardForm::RefreshFromQuery(int categoryColumn, bool skipCategory) {
    OdbcQuery& query = P.DBForm->Query;
    if (!query.Active()) return;
    // The preview reads up to three rows from the first, then returns to the first row so the load
    // reads the query from its start.
    query.First();
    for (int r = 0; r < PreviewRows && !query.Eof(); ++r) {
        int cell = 0;
        for (int column = 1; column <= Columns; ++column) {
            if (skipCategory && column == categoryColumn) continue;
            std::string text;
            // By position: a join may repeat a column name, and each column keeps its own value.
            if (column <= query.ColumnCount() && query.Columns()[std::size_t(column - 1)].Type != ColumnType::Blob) {
                text = query.Value(column - 1).value_or("");
                if (text == "(null)") text.clear();
            }
            MapFrom[std::size_t(r)][std::size_t(cell++)]->SetText(text);
        }
        query.Next();
    }
    query.First();
}

void TImportWizardForm::RefreshFromFile(int categoryColumn, bool skipCategory) {
    // The load's delimiter is set to the code in force even when no file is open.
    P.ImportDelimiter = delimiterCode_;
    if (!ImportFile) return;
    TextStream& file = *ImportFile;
    file.Rewind();
    // The file is foreign: its quoted values are read as the import will read them.
    RecordTextReader reader(file, delimiterCode_, QuotedValues::Protected);
    for (int r = 0; r < PreviewRows && !file.Eof() && file.Position() < file.Size(); ++r) {
        int cell = 0;
        bool lineEnded = false;
        for (int column = 1; column <= Columns; ++column) {
            std::string value = reader.ReadSlot();
            if (!(skipCategory && column == categoryColumn)) MapFrom[std::size_t(r)][std::size_t(cell++)]->SetText(value);
            // A record shorter than 24 values ends here. A record longer than 24 leaves the loop
            // with lineEnded false, and ReadTextLine reads past the rest of it so the next preview
            // row starts at its own first value.
            if (reader.EndOfRecord || file.Eof()) {
                lineEnded = true;
                break;
            }
        }
        if (lineEnded) {
            if (!file.Eof()) file.Get();  // the LF after the CR
        } else {
            ReadTextLine(file, 5001);
        }
    }
}

// The snapshot holds both each list's index and its text, the enabled states, and the image count
// and warning flag, so PutBackChoices can return the form exactly to this state.
TImportWizardForm::Choices TImportWizardForm::TakeChoices() const {
    Choices c;
    c.Combo = ImportCombo->ItemIndex();
    c.ComboText = ImportCombo->Text();
    c.Delimiter = Delimiter->Text();
    c.CategoryField = ImportCategoryField->Text();
    c.Category = ImportCategory->Text();
    c.Overflow = OverflowFields->Text();
    c.Mode = ImportMode->ItemIndex();
    c.ModeText = ImportMode->Text();
    for (std::size_t i = 0; i < std::size_t(Columns); ++i) {
        c.MapToDB[i] = MapToDB[i]->Text();
        c.Image[i] = CheckImage[i]->Checked();
    }
    c.ComboEnabled = ImportCombo->Enabled();
    c.DelimiterEnabled = Delimiter->Enabled();
    c.ImageColumns = ImageColumnCount;
    c.ImageWarning = ImageLimitWarning;
    return c;
}

void TImportWizardForm::PutBackChoices(const Choices& c) {
    // The controls' own handlers would refresh the preview and correct one text by another on the way:
    // the texts are put back as they were, together, and the handlers kept quiet meanwhile.
    restoring_ = true;
    // The index selects the entry first; setting the text afterwards keeps a text the list does
    // not hold.
    ImportCombo->SetItemIndex(c.Combo);
    ImportCombo->SetText(c.ComboText);
    Delimiter->SetText(c.Delimiter);
    // DelimiterChange is silenced here, so the code is parsed directly. An unusable text leaves
    // delimiterCode_ at its current value.
    if (std::optional<int> code = ParseDelimiterCode(c.Delimiter)) delimiterCode_ = *code;
    ImportCategoryField->SetText(c.CategoryField);
    ImportCategory->SetText(c.Category);
    ImportMode->SetItemIndex(c.Mode);
    ImportMode->SetText(c.ModeText);
    for (std::size_t i = 0; i < std::size_t(Columns); ++i) {
        MapToDB[i]->SetText(c.MapToDB[i]);
        CheckImage[i]->SetChecked(c.Image[i]);
    }
    OverflowFields->SetText(c.Overflow);
    ImportCombo->SetEnabled(c.ComboEnabled);
    Delimiter->SetEnabled(c.DelimiterEnabled);
    ImageColumnCount = c.ImageColumns;
    ImageLimitWarning = c.ImageWarning;
    restoring_ = false;
}

int TImportWizardForm::SourceColumns() const {
    if (P.OdbcImport) {
        const OdbcQuery& query = P.DBForm->Query;
        return query.Active() ? query.ColumnCount() : 0;
    }
    // For a text file the count is the widest row from the survey, not from the first row.
    return ImportFile ? SurveyOf(*ImportFile).MostColumns : 0;
}

RowSurvey TImportWizardForm::SurveyOf(const TextStream& file) const {
    const std::string& bytes = file.Bytes();
    // The survey is redone when the stream, its buffer address or size, or the delimiter differs
    // from the cached one. survey_ is mutable so that this const method can keep the result.
    if (!survey_ || survey_->File != &file || survey_->Bytes != bytes.data() || survey_->Size != bytes.size() ||
        survey_->Delimiter != delimiterCode_) {
        // Rows are cut as the import reads them, in one look at the bytes; the file keeps its place.
        survey_ = Surveyed{&file, bytes.data(), bytes.size(), delimiterCode_, SurveyRows(bytes, delimiterCode_)};
    }
    return survey_->Survey;
}

std::optional<std::string> TImportWizardForm::FieldClash() const {
    std::array<std::string, Columns> mapTo;
    for (std::size_t i = 0; i < mapTo.size(); ++i) mapTo[i] = MapToDB[i]->Text();
    return MappingClash(mapTo, ImportCategoryField->Text(), SourceColumns());
}

std::optional<std::string> MappingClash(const std::array<std::string, TImportWizardForm::Columns>& mapToDB,
                                        const std::string& categoryField, int sources) {
    // Only the first mapped boxes count, one per source column left after the category column.
    // With 10 source columns and category column 3, boxes 1 to 9 are checked and boxes 10 to 24
    // are ignored. With 30 source columns and no category column, all 24 are checked.
    const int categoryColumn = AllDigits(categoryField) ? std::stoi(categoryField) : 0;
    // The category column takes no column number of the wizard's.
    const int mapped = std::min(TImportWizardForm::Columns,
                                sources - (categoryColumn >= 1 && categoryColumn <= sources ? 1 : 0));
    // fillers[f-1] collects, in order, the columns whose box names field f. Texts that are not
    // numbers, or numbers outside 1 to 20, fill nothing.
    std::array<std::vector<int>, 20> fillers;
    for (int column = 1; column <= mapped; ++column) {
        const std::string& text = mapToDB[std::size_t(column - 1)];
        if (!AllDigits(text)) continue;
        const int n = std::stoi(text);
        if (n >= 1 && n <= 20) fillers[std::size_t(n - 1)].push_back(column);
    }
    std::string clashes;
    for (int f = 1; f <= 20; ++f) {
        const std::vector<int>& columns = fillers[std::size_t(f - 1)];
        if (columns.size() < 2) continue;
        std::string list;
        for (std::size_t k = 0; k < columns.size(); ++k)
            list += (k == 0 ? "" : k + 1 == columns.size() ? " and " : ", ") + std::to_string(columns[k]);
        if (!clashes.empty()) clashes += "\r\n";
        clashes += "Field " + std::to_string(f) + " would be filled by columns " + list + ".";
    }
    if (clashes.empty()) return std::nullopt;
    return "A Folivex Field takes the value of one column only: the later column would overwrite the earlier.\r\n" +
           clashes + "\r\nChange or clear the Field box of all but one of them.";
}

void TImportWizardForm::GoImportButtonClick(Component*) {
    if (std::optional<std::string> clash = FieldClash()) {
        P.App.Beep(BeepKind::Exclamation);
        P.App.ShowMessage(*clash);
        return;
    }
    // The column count, heads and mapping are recorded here so that MappingFitsSource keeps this
    // mapping on the next showing if the source is unchanged.
    imported_ = Imported{SourceColumns(), SourceHeads(), CurrentMapping()};
    P.Changes.Mark(Change::Import);
    P.ImportPending = 1;
    P.ReadingConfig = 0;
    SetModalResult(MrOk);
}

void TImportWizardForm::BitBtn2Click(Component*) {
    // Cancelling clears the import's pending state and the configuration-reading flag before
    // closing with MrCancel.
    P.Changes.Clear(Settled::ImportCancelled);
    P.ImportPending = 0;
    P.ReadingConfig = 0;
    SetModalResult(MrCancel);
}

}  // namespace fv
