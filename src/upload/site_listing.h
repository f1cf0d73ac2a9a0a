// SiteListing: what the site's folder holds, each name with its kind, parsed once from the server's own
// listings: the names of NLST, the lines of LIST (the Unix long form, or the DOS form with "<DIR>") and the
// facts of MLSD. The kind of a name is told by a listing that types it and never guessed from how the name
// looks; a name no listing types is of Unknown kind.
//
// Rules:
//  - The names of every listing are merged: a name LIST shows and NLST leaves out is as much the site's
//    as the rest.
//  - A LIST line that does not parse as a long line types nothing: a LIST of bare names is no long
//    listing, its names are merely names.
//  - Lines that type one name differently make it no plain file.
//  - A long line of a link ("l", or MLSD's symlink types) makes the name a Link whatever it points at: a
//    store under its name would write into its target.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace fv {

enum class EntryKind { File, Folder, Link, Unknown };

class SiteListing {
public:
    // The names of an NLST listing, one a line (cut as SiteListingNames cuts them).
    void AddNames(const std::string& nlst);
    // The lines of a LIST listing: each line that parses as a long line gives its name and kind; any
    // other line that is not a "total" line gives a name of Unknown kind. True when a line parsed.
    bool AddLongListing(const std::string& list);
    // The lines of an MLSD listing ("fact=value;...; name"): the type fact gives the kind. True when a
    // line parsed.
    bool AddMachineListing(const std::string& mlsd);

    // A listing typed some name.
    bool Typed() const { return typed_; }
    bool Holds(const std::string& name) const { return entries_.count(name) != 0; }
    EntryKind Kind(const std::string& name) const;
    // The listing's line that typed the name (the server's own words for it); empty when none did.
    std::string Line(const std::string& name) const;
    // A listed name other than `name` that differs from it only in case or by blanks before it and is no
    // plain file, or empty: a server whose names ignore case takes a store under `name` as one into that
    // folder or link, and a long line set one blank further from its date reads the name with a blank.
    std::string NoFileButForCaseOrLead(const std::string& name) const;
    // Every name, in the order the listings first gave them.
    const std::vector<std::string>& Names() const { return order_; }

    // What this run learned of a name since the listing: it put a file there, asked the server, or
    // took the name away.
    void Learn(const std::string& name, EntryKind kind, const std::string& line = {});
    void Forget(const std::string& name);

    // One line of each form, parsed on its own: the name and kind it gives, or false where it is no such
    // line.
    static bool ParseLongLine(const std::string& line, std::string& name, EntryKind& kind);
    static bool ParseMachineLine(const std::string& line, std::string& name, EntryKind& kind);

private:
    struct Entry {
        EntryKind Kind = EntryKind::Unknown;
        std::string Line;
    };
    void Add(const std::string& name, EntryKind kind, const std::string& line);

    std::map<std::string, Entry> entries_;
    std::vector<std::string> order_;
    bool typed_ = false;
};

// "file", "folder", "link" or "name of unknown kind": the words the log uses for a kind.
std::string EntryKindWords(EntryKind kind);

}  // namespace fv
