// SiteTemporaries: the program's record of the names of its own it may have left at the site (a file's
// sending name, a live page's aside name), kept in the publisher's state folder of the publish folder.
// A name goes into the record before the command that makes it at the site, and out of it once the site
// holds it no more. A name with the program's temporary prefixes that the record does not hold is a
// user's file: the upload neither replaces, renames nor deletes it.
#pragma once

#include <set>
#include <string>

namespace fv {

class SiteTemporaries {
public:
    // The record of the publish folder, read at once (none read is an empty record).
    explicit SiteTemporaries(const std::string& publishDirectory);

    bool Holds(const std::string& name) const { return names_.count(name) != 0; }
    // Adds a name and writes the record durably; false, with the reason in *error, when it could not be
    // written: the name is then not in the record, and nothing may make it at the site.
    [[nodiscard]] bool Add(const std::string& name, std::string* error = nullptr);
    // Drops a name and writes the record; false when it could not be written (the record in memory has
    // dropped it all the same: a name left in the file only keeps a later upload's clean-up deleting it).
    bool Remove(const std::string& name);
    // The record's file.
    const std::string& Path() const { return path_; }

    // "qlx-sending-" or "qlx-replaced-": a name the program makes only as a temporary.
    static bool LooksTemporary(const std::string& name);

private:
    bool Write(std::string* error) const;

    std::string folder_;
    std::string path_;
    std::set<std::string> names_;
};

}  // namespace fv
