// The import wizard "Import Wizard": how the rows of a delimited text file or of an ODBC query become
// records (delimiter, category column or fixed category, the field of each source column, image columns,
// overflow columns, new database or append), with a preview of the first three source rows. It reads
// and writes no records: the load reads these controls and fills the table.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/bit_btn.h"
#include "platform/ui/button.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "records/setting_ranges.h"
#include "program/program_form.h"
#include "records/record_text.h"
#include "records/text_stream.h"

namespace fv {

class TImportWizardForm : public ProgramForm {
public:
    static constexpr int Columns = 24;
    static constexpr int PreviewRows = 3;
    // The 24 columns stand this far apart, their preview cells this wide at the least: all of them fit a
    // window that fits a screen 1024 pixels wide.
    static constexpr int ColumnPitch = 40, CellWidth = 39;
    static constexpr int PreviewLeft = 35;
    // Where a column's number, field box and image box lie from the left of its cells.
    static constexpr int NumberOffset = 15, MapOffset = 9, CheckOffset = 13;
    static constexpr int DesignWidth = PreviewLeft + (Columns - 1) * ColumnPitch + CellWidth + 10;

    TImportWizardForm(Component* owner, Program& program);

    Panel* MainPanel;
    Label* DelimiterLabel;
    ComboBox* ImportCombo;
    Label* CodeLabel;
    Edit* Delimiter;
    Label* CategoryFieldLabel;
    Edit* ImportCategoryField;
    Label* CategoryLabel;
    Edit* ImportCategory;
    Label* ModeLabel;
    ComboBox* ImportMode;
    Label* OverflowLabel;
    Edit* OverflowFields;
    Button* Button1;
    BitBtn* GoImportButton;
    BitBtn* BitBtn2;
    Label* PreviewLabel;
    Label* FieldRowLabel;
    Label* ImageRowLabel;
    // Element 0 is column 1: MapToDB[0] is "MapToDB1"; MapFrom[0][n] is "MapFrom<n+1>", MapFrom[1][n]
    // "MapFrom2_<n+1>", MapFrom[2][n] "MapFrom3_<n+1>".
    std::array<Label*, Columns> ColumnNumber;
    std::array<std::array<Edit*, Columns>, PreviewRows> MapFrom;
    std::array<Edit*, Columns> MapToDB;
    std::array<CheckBox*, Columns> CheckImage;

    // The text file being imported; the load opens it, sets this before it shows the wizard and closes
    // it afterwards. Null for an ODBC import.
    TextStream* ImportFile = nullptr;

    // Image columns checked, and whether the limit warning is still to be shown in this run.
    int ImageColumnCount = 0;
    bool ImageLimitWarning = true;

    void FormShow(Component* sender);
    void FormActivate(Component* sender);
    void ImportComboChange(Component* sender);
    void DelimiterChange(Component* sender);
    void ImportCategoryFieldChange(Component* sender);
    void ImportCategoryChange(Component* sender);
    void MapToDBChange(int column);
    void ImageClick(int column);
    void CalcScrollFieldsClick(Component* sender);
    void RefreshMapTable(Component* sender);
    void GoImportButtonClick(Component* sender);
    void BitBtn2Click(Component* sender);

    // What the user chooses in the wizard (and what the load's delimiter guess sets in it). A cancelled
    // import puts it back as it was before, so that a cancelled wizard changes nothing, not even the
    // choices the next save writes into the configuration.
    struct Choices {
        // A list's choice is its index and its text: a settings file may give a text the list does not hold.
        int Combo = 0;
        std::string ComboText;
        std::string Delimiter, CategoryField, Category, Overflow;
        int Mode = 0;
        std::string ModeText;
        std::array<std::string, Columns> MapToDB;
        std::array<bool, Columns> Image{};
        bool ComboEnabled = true, DelimiterEnabled = true;
        int ImageColumns = 0;
        bool ImageWarning = true;
    };
    Choices TakeChoices() const;
    void PutBackChoices(const Choices& choices);

    // What says which source column goes where: the Field boxes, the Image boxes, the category column and
    // the fixed category. The default is the one the wizard is made with: column n to field n, no
    // pictures, the fixed category "Category A".
    struct Mapping {
        std::array<std::string, Columns> MapToDB;
        std::array<bool, Columns> Image{};
        std::string CategoryField, Category;
        bool operator==(const Mapping&) const = default;
    };
    Mapping CurrentMapping() const;
    static Mapping DefaultMapping();
    // Puts the mapping into the boxes at once, without the corrections each box's handler makes.
    void PutMapping(const Mapping& mapping);
    // The mapping shown keeps for this source: it is the default, or it is the one last imported with and
    // the source has the same columns as the source it was imported from (as many, with the same heads).
    // Otherwise (another file, or a mapping read from a database's configuration, whose source is not
    // known) the source starts from the default mapping when the wizard shows.
    bool MappingFitsSource() const;
    // What tells the columns of one source from another's: the query's column names, or the values of the
    // text file's first row (its column heads, where it has them) under the delimiter in force.
    std::vector<std::string> SourceHeads() const;

    // The number of columns of the source: the query's, or the most that a row of the text file has; 0
    // with neither.
    int SourceColumns() const;
    // The text file's rows and widest row under the delimiter in force, as the import reads them: looked
    // at once in each showing of the wizard, for the Import button's check and for the load's count of
    // the rows that follows it.
    RowSurvey SurveyOf(const TextStream& file) const;
    // Why the mapping cannot be imported: a field that two columns of the source would fill, the later
    // one overwriting the earlier; nullopt when there is none. Columns the source does not have fill nothing.
    std::optional<std::string> FieldClash() const;

    // The delimiter code in force: the Delimiter text when it is a usable code, else the last one that was.
    int DelimiterCode() const { return delimiterCode_; }

private:
    void RefreshFromQuery(int categoryColumn, bool skipCategory);
    void RefreshFromFile(int categoryColumn, bool skipCategory);
    // The last survey and what it was of: the stream, its bytes, the delimiter. Forgotten at each showing.
    struct Surveyed {
        const TextStream* File;
        const char* Bytes;
        std::size_t Size;
        int Delimiter;
        RowSurvey Survey;
    };
    mutable std::optional<Surveyed> survey_;
    // The mapping of the last import that went ahead and its source's columns.
    struct Imported {
        int Columns;
        std::vector<std::string> Heads;
        Mapping Used;
    };
    std::optional<Imported> imported_;
    int delimiterCode_ = 9;
    int busy_ = 0;  // the category handlers set each other's text: only the outermost one refreshes
    bool restoring_ = false;  // choices being put back: the handlers leave them as they are
};

// Why a mapping cannot be imported (see FieldClash): mapToDB are the Field boxes' texts, categoryField the
// category column's, sources the number of columns of the source.
std::optional<std::string> MappingClash(const std::array<std::string, TImportWizardForm::Columns>& mapToDB,
                                        const std::string& categoryField, int sources);


}  // namespace fv
