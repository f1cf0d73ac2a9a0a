// Which line of a configuration file holds which setting. A file the writer wrote holds every item of its
// version in order, one line each (a block between its "START" and "END" lines), so reading from the
// front puts every line in its place. A damaged file may hold a line too many or too few (a line end
// lost, or one that came into a value), and read from the front every later setting would take another
// one's line. The lines are therefore read from both ends, and between two damaged places shifted where
// the settings there whose lines tell where they are (check boxes, the scale, sort orders, blocks) allow:
// a setting is given the line that holds it only when every smallest explanation of the damage agrees
// which line that is; where they do not (or where it lies in the damaged lines) it is given none, and the
// reader names it instead.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "records/configuration.h"

namespace fv {

// One line of the file as split.
struct ConfigLine {
    std::string_view Text;  // without its line end
    bool Ended = false;     // a line end closed it (the file's last line may end without one: cut short)
    bool LoneEnd = false;   // ended by a CR or an LF alone
    int Number = 0;         // counted from 1 as the lines are split
    int LfNumber = 0;       // counted from 1 by the LFs before it (as the NULs' lines are counted)
};

// The lines an item of the file's version takes, and whether it is to be applied.
struct ConfigItemLines {
    const ConfigItem* Item = nullptr;
    bool Applied = false;
    // A block: its memo lines between the "START" and "END" lines; any other item: its one line (a colour
    // number: its four bytes).
    std::vector<const ConfigLine*> Lines;
};

class ConfigurationLines {
public:
    // Splits bytes into lines and places the items of the version its first line names. damagedLines are
    // line numbers (counted as ConfigLine::LfNumber) known to be damaged (NULs read as blanks).
    ConfigurationLines(const std::string& bytes, const std::set<int>& damagedLines = {});

    // Every item of the file's version, in file order.
    const std::vector<ConfigItemLines>& Items() const { return items_; }
    // The version line as read (empty when it could not be placed), and the first old list it is in.
    const std::string& Version() const { return version_; }
    int FirstList() const { return firstList_; }
    // True when every item was placed by reading from the front and the lines were all used: the file is
    // whole in its layout (a value in it may still hold a damaged byte).
    bool InPlace() const { return inPlace_; }
    // True when the items not applied are the file's end, cut off: the file ended early.
    bool EndedEarly() const { return endedEarly_; }
    // Lines ended by a CR or an LF alone where the file's line ends are CR LF (a lost LF or CR): named as
    // damaged.
    const std::vector<int>& LoneEndLines() const { return loneEndLines_; }

private:
    struct Reading {
        bool Valid = false;
        std::size_t First = 0, End = 0;  // the lines [First, End) it takes
        std::vector<const ConfigLine*> Lines;
    };

    // The readings of a run of items from item Lo on, one after the other.
    struct ShiftedRun {
        std::size_t Lo = 0;
        std::vector<Reading> Items;
    };

    void Split(const std::string& bytes, char loneEnd);
    bool ReadAt(const ConfigItem& item, std::size_t p, bool strict, Reading& r, bool collect = true) const;
    std::vector<ShiftedRun> ShiftedRuns(const std::vector<Reading>& front, const std::vector<Reading>& back,
                                        const std::vector<std::size_t>& linesBefore, std::size_t bound,
                                        long long shiftAtEnd) const;
    void PlaceFront(bool strict, std::vector<Reading>& readings) const;
    void PlaceBack(std::vector<Reading>& readings) const;
    unsigned char ClassOf(const ConfigLine& line) const;
    void ClassifyLines();
    bool LineValid(const ConfigItem& item, const ConfigLine& line, bool strict) const;
    bool BlockLineValid(const ConfigItem& item, const ConfigLine& line) const;
    bool TryInPlace(const std::string& bytes, char loneEnd);
    void Realign();

    std::set<int> damaged_;
    std::vector<ConfigLine> lines_;
    std::vector<unsigned char> classes_;  // per line, once the lines are split for good (see ClassOf)
    std::vector<const ConfigItem*> layout_;
    std::vector<ConfigItemLines> items_;
    std::string version_;
    int firstList_ = 0;
    bool inPlace_ = false;
    bool endedEarly_ = false;
    bool lfOnly_ = false;
    bool lfCutOff_ = false;  // the file's last byte is the CR of a line end whose LF was cut off
    std::vector<int> loneEndLines_;
};

}  // namespace fv
