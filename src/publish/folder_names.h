// The names one run of the publisher deals with in its folder - the files found there, the files it puts
// or keeps, the names they have at the site - each held once with a few marks, in one flat table looked up
// by a 64-bit fingerprint of the name. A run over a folder of thousands of files builds it once, without a
// node or a copy per mark, and a name's fingerprint is worked out once and serves as its key in the state
// the run leaves for the next one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fv {

class FolderNames {
public:
    // What is known of a name; a name may carry any of them.
    enum Mark : std::uint8_t {
        There = 1,     // a file of the folder: found at the survey and not due to go, or put by the run
        Due = 2,       // earlier output that goes at the end of the run unless it is put again
        Directory = 4, // a folder found at the survey
        Current = 8,   // the run has put or kept the file
        AtSite = 16,   // the run's output has a file of this name at the site (and in the mirror folder)
        Written = 32,  // the run has written the file (a stopped run takes it back)
    };

    // The fingerprint of a name, the same in every run and every build (it keys the state file's rows).
    static std::uint64_t Key(std::string_view name);

    // The number of the name, added when it is new.
    int Add(std::string_view name);
    // The number of the name, or -1 when it has not been added.
    int Find(std::string_view name) const;

    const std::string& Name(int n) const { return names_[std::size_t(n)]; }
    std::uint64_t KeyOf(int n) const { return keys_[std::size_t(n)]; }
    bool Has(int n, Mark m) const { return n >= 0 && (marks_[std::size_t(n)] & m) != 0; }
    bool Has(std::string_view name, Mark m) const { return Has(Find(name), m); }
    void Set(int n, Mark m) { marks_[std::size_t(n)] |= m; }
    void Clear(int n, Mark m) { marks_[std::size_t(n)] &= std::uint8_t(~m); }
    int Count() const { return int(names_.size()); }
    void Reserve(std::size_t n);

private:
    int Slot(std::string_view name, std::uint64_t key) const;
    void Grow();

    std::vector<std::string> names_;
    std::vector<std::uint64_t> keys_;
    std::vector<std::uint8_t> marks_;
    std::vector<std::int32_t> slots_;  // open addressing: a name's number, or -1; a power of two long
};

}  // namespace fv
