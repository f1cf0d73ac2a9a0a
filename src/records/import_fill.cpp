// Reading record lines and foreign rows into records.
#include "records/import_fill.h"

#include <algorithm>

#include "platform/fs/files.h"
#include "platform/text/numbers.h"
#include "platform/text/utf8.h"
#include "records/byte_scan.h"
#include "records/configuration.h"
#include "records/picture_check.h"

namespace fv {

void ImageSlots::Add(const std::string& value) {
    if (!value.empty() && !PictureIsThere(value)) {
        pending_.push_back(value);
        if (missing_) missing_->push_back(value);
        return;
    }
    if (used_ >= ImageCount) return;  // a fifth image column has no slot
    rec_.Image[std::size_t(used_++)] = value;
}

void ImageSlots::Finish() {
    for (const std::string& path : pending_) {
        if (used_ < ImageCount) {
            rec_.Image[std::size_t(used_++)] = path;
            continue;
        }
        // A line of its own, also after a memo whose last line has no line break.
        if (!rec_.Memo.empty() && rec_.Memo.back() != '\n') rec_.Memo += "\r\n";
        rec_.Memo += "Bad Image File:" + path + "\r\n";
    }
    pending_.clear();
}

namespace {

// The memo holds at most 4999 bytes, however many pieces or columns a line gave it (the memo box, the
// file's writer and the publisher rely on that limit); a cut never splits a UTF-8 character nor a CR LF.
// True when the memo was cut.
bool HoldMemo(DatabaseRecord& rec, ImageSlots& images) {
    images.Finish();
    if (rec.Memo.size() <= std::size_t(MaxMemoLength)) return false;
    rec.Memo = MemoWithinLimit(std::move(rec.Memo));
    return true;
}

}  // namespace

bool ReadOwnRecord(RecordTextReader& reader, DatabaseRecord& rec, std::vector<std::string>* missingImages,
                   int* slots) {
    TextStream& s = reader.Stream();
    if (s.Eof() || s.Position() >= s.Size()) return false;
    rec.Clear();
    std::string value;
    for (int column = 1;; ++column) {
        // The category, the fields, the pictures and the memo's first line are read in place; the memo's
        // further lines pass through value.
        // Each picture keeps its slot, also when its file is not there (an unplugged drive): it is shown
        // and published as missing until the user changes it, and a save writes the line as it was read.
        std::string& into = column == 1    ? rec.Category
                            : column <= 21 ? rec.Field[std::size_t(column - 2)]
                            : column <= 25 ? rec.Image[std::size_t(column - 22)]
                            : column == 26 ? rec.Memo
                                           : value;
        const bool rowEnded = reader.ReadField(into, column > 25 ? std::size_t(MaxMemoLength + 1) : MaxSlotLength);
        if (column > 21 && column <= 25) {
            if (missingImages && !into.empty() && !PictureIsThere(into)) missingImages->push_back(into);
        } else if (column > 26) {
            rec.Memo.append("\r\n").append(value);  // the memo's next line
        }
        if (rowEnded) {
            if (slots) *slots = column;
            break;
        }
    }
    rec.Memo = MemoWithinLimit(std::move(rec.Memo));
    // The writer writes no control byte into a slot, nor a line break but the memo's: a damaged line that
    // holds one (an LF alone, a byte of noise) is read with a blank in its place, as a control character
    // typed is, so that the next save writes a line that reads back as the same record.
    BlankControlBytes(rec.Category, /*keepCrLf=*/false);
    for (std::string& field : rec.Field) BlankControlBytes(field, /*keepCrLf=*/false);
    for (std::string& image : rec.Image) BlankControlBytes(image, /*keepCrLf=*/false);
    BlankControlBytes(rec.Memo, /*keepCrLf=*/true);  // the memo keeps its CR LF line breaks
    if (reader.EndOfRecord) s.Get();  // the LF after the CR
    return true;
}

std::string ShortenedValuesMessage(int count) {
    const bool one = count == 1;
    return std::to_string(count) + (one ? " imported value was longer than its place" : " imported values were longer than their places") +
           " in a record (" + std::to_string(MaxSlotLength) +
           " bytes for a field, the category, a picture's path or a column sent to the memo, " +
           std::to_string(MaxMemoLength) + " for the whole memo), so " + (one ? "it has" : "they have") +
           " been shortened.";
}

bool InOverflowList(const std::string& overflowList, int mapped) {
    std::string list = overflowList;
    if (list.empty() || list.back() != ',') list += ',';
    std::string n = std::to_string(mapped) + ",";
    return list.rfind(n, 0) == 0 || list.find("," + n) != std::string::npos;
}

ImportRoutes::ImportRoutes(const ImportMapping& m) {
    for (std::size_t k = 0; k < Columns.size(); ++k) {
        Column& c = Columns[k];
        if (!m.MapToDB[k].empty()) {
            // A field number outside 1..20 sends the value nowhere.
            const int field = LeadingInteger(m.MapToDB[k]);
            if (field >= 1 && field <= FieldCount) c = {To::Field, std::uint8_t(field - 1)};
        } else if (m.CheckImage[k]) {
            c.Target = To::Image;
        } else if (InOverflowList(m.OverflowFields, int(k) + 1)) {
            c.Target = To::Memo;
        }
    }
}

namespace {

// The category, fields, image paths and memo of an imported row as the record editor stores typed texts:
// what the file cannot store as it is changes at the import, in sight, not at the next save. The memo
// keeps its lines (the file stores them); a double quote in it becomes two single quotes, as in a field.
// Returns how many of them the slot's limit cut.
int CleanImportedSlots(DatabaseRecord& rec) {
    int cut = CleanSlotInPlace(rec.Category) ? 1 : 0;
    for (std::string& field : rec.Field) cut += CleanSlotInPlace(field) ? 1 : 0;
    for (std::string& image : rec.Image) cut += CleanSlotInPlace(image) ? 1 : 0;
    // The memo as it reads back once saved: a double quote is two single quotes and a TAB a blank (the
    // file's memo keeps its line breaks as TABs), and so is another control byte (a line holding one reads as
    // damaged), so the record shows what the save keeps.
    const auto changed = [](char c) { return c == '"' || c == '\t' || ControlCharacter(c); };
    if (std::any_of(rec.Memo.begin(), rec.Memo.end(), changed)) {
        std::string memo;
        memo.reserve(rec.Memo.size() + 16);
        for (const char c : rec.Memo) {
            if (c == '"') memo += "''";
            else if (c == '\t' || ControlCharacter(c)) memo += ' ';
            else memo += c;
        }
        if (memo.size() > std::size_t(MaxMemoLength)) {
            ++cut;
            memo = MemoWithinLimit(std::move(memo));
        }
        rec.Memo = std::move(memo);
    }
    return cut;
}

// Routes one value of a mapped column: a field, an image, the memo, or nowhere. A value bound for the memo
// is held to a slot's length; `cut` counts it when that shortened it.
void Route(const ImportRoutes& routes, int mapped, const std::string& value, DatabaseRecord& rec,
           ImageSlots& images, int& cut) {
    if (std::string* field = routes.FieldFor(mapped, rec)) {
        *field = value;
        return;
    }
    if (mapped < 1 || mapped > 24) return;
    switch (routes.Columns[std::size_t(mapped - 1)].Target) {
    case ImportRoutes::To::Image: images.Add(value); break;
    case ImportRoutes::To::Memo:
        if (value.size() > MaxSlotLength) {
            ++cut;
            rec.Memo.append(Utf8Truncate(value, MaxSlotLength)).append("\r\n");
        } else if (!value.empty()) {
            rec.Memo.append(value).append("\r\n");
        }
        break;
    case ImportRoutes::To::Field:
    case ImportRoutes::To::Nowhere: break;
    }
}

}  // namespace

bool ReadForeignRow(RecordTextReader& reader, const ImportMapping& m, const ImportRoutes& routes, DatabaseRecord& rec,
                    std::vector<std::string>* missingImages, int* shortened) {
    TextStream& s = reader.Stream();
    if (s.Eof() || s.Position() >= s.Size()) return false;
    // A row fills its record whole: nothing of an earlier record at this place survives.
    rec.Clear();
    if (!m.FixedCategory.empty()) rec.Category = m.FixedCategory;
    ImageSlots images(rec, missingImages);
    const int budget = m.FixedCategory.empty() ? 25 : 24;
    int mapped = 0, cut = 0;
    bool lineEnded = false;
    std::string value;
    // A value is read with room to spare and held to its slot's length when it is stored: so each value
    // cut is cut once, between two characters, and counted.
    const std::size_t room = 2 * MaxSlotLength;
    for (int column = 1; column <= budget; ++column) {
        // The category and values bound for a field are read in place; the rest pass through value.
        if (m.CategoryColumn > 0 && column == m.CategoryColumn) {
            lineEnded = reader.ReadField(rec.Category, room);
        } else if (std::string* field = routes.FieldFor(++mapped, rec)) {
            lineEnded = reader.ReadField(*field, room);
        } else {
            lineEnded = reader.ReadField(value, room);
            Route(routes, mapped, value, rec, images, cut);
        }
        // Every column ends the row at the line end, the category column too.
        if (lineEnded) break;
    }
    // Columns beyond the budget reach the memo only when the list asks for "extra columns".
    const bool extras = m.OverflowFields.find("extra columns") != std::string::npos;
    while (!lineEnded) {
        lineEnded = reader.ReadField(value, std::size_t(MaxMemoLength + 1));
        if (extras && !value.empty()) rec.Memo.append(value).append("\r\n");
    }
    // Imported values are stored as the record editor stores typed ones: a TAB or a line break inside a
    // value would break the line of the database file and shift every later column at the next load.
    cut += HoldMemo(rec, images) ? 1 : 0;
    cut += CleanImportedSlots(rec);
    if (shortened) *shortened += cut;
    if (reader.EndOfRecord) s.Get();
    return true;
}

std::string OdbcImportText(const std::optional<std::string>& value, int* shortened) {
    if (!value) return {};
    if (shortened && value->size() > MaxSlotLength) ++*shortened;
    std::string text = Utf8Truncate(*value, MaxSlotLength);
    return text == ConfigNull ? std::string() : text;
}

void FillFromValues(const std::vector<std::string>& values, const ImportMapping& m, const ImportRoutes& routes,
                    DatabaseRecord& rec, std::vector<std::string>* missingImages) {
    rec.Clear();
    if (!m.FixedCategory.empty()) rec.Category = m.FixedCategory;
    ImageSlots images(rec, missingImages);
    const int budget = m.FixedCategory.empty() ? 25 : 24;
    int mapped = 0, cut = 0;
    std::size_t k = 0;
    // A column the query does not have fills nothing, as a text row's missing columns do: a field that a
    // column of the query filled is not blanked by a later one mapped to it by default.
    const int columns = std::min(budget, int(values.size()));
    for (int column = 1; column <= columns; ++column, ++k) {
        const std::string& value = values[k];
        if (m.CategoryColumn > 0 && column == m.CategoryColumn) rec.Category = value;
        else Route(routes, ++mapped, value, rec, images, cut);
    }
    for (; k < values.size(); ++k)
        if (!values[k].empty()) rec.Memo.append(values[k]).append("\r\n");
    HoldMemo(rec, images);
    CleanImportedSlots(rec);
}

std::vector<std::string> ListWithImportedCategories(const std::vector<std::string>& list, DatabaseState& db,
                                                    int from, int to) {
    auto end = std::find_if(list.begin(), list.end(), [](const std::string& c) { return c.empty() || c == " "; });
    std::vector<std::string> valid(list.begin(), end);
    const std::size_t listed = valid.size();
    for (int i = std::max(0, from); i < to && i < MaxRecords; ++i) {
        std::string& category = db.RecordTable[std::size_t(i)].Category;
        if (category.empty() || category == " ") category = "Category unknown";
        if (std::find(valid.begin(), valid.end(), category) == valid.end()) valid.push_back(category);
    }
    if (valid.size() == listed) return list;
    valid.insert(valid.end(), end, list.end());
    return valid;
}

namespace {

// Whether every line end of the bytes is CR LF and the last line has one: true for nearly every file, which
// then is taken as it is. One look at each CR and LF.
bool LineEndsAreCrLf(const std::string& bytes) {
    const char* d = bytes.data();
    const std::size_t n = bytes.size();
    if (n == 0) return true;
    if (d[n - 1] != '\n') return false;
    for (std::size_t i = FirstOfThree(d, 0, n, '\r', '\n', '\n'); i < n; i = FirstOfThree(d, i + 2, n, '\r', '\n', '\n')) {
        if (d[i] != '\r' || i + 1 == n || d[i + 1] != '\n') return false;
    }
    return true;
}

}  // namespace

std::string NormaliseLineEnds(std::string bytes) {
    if (LineEndsAreCrLf(bytes)) return bytes;
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 32 + 2);
    const char* d = bytes.data();
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n;) {
        const std::size_t end = FirstOfThree(d, i, n, '\r', '\n', '\n');
        out.append(d + i, end - i);
        if (end == n) break;
        out += "\r\n";
        i = end + (d[end] == '\r' && end + 1 < n && d[end + 1] == '\n' ? 2 : 1);
    }
    if (!out.empty() && out.back() != '\n') out += "\r\n";
    return out;
}

}  // namespace fv
