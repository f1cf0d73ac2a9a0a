// What one upload run knows while it works: the files it sends, what the site's listings showed, what the
// server answered so far, and what it left at the site. Shared by the run (upload_run.cpp) and the steps
// that put a sent file in place (upload_placement.cpp).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "upload/upload_form.h"

namespace fv {

// A folder of the run's own under the system's temporary folder (upload_run.cpp).
class PrivateFolder;

struct TUploadForm::Upload {
    std::string PublishDirectory;
    std::vector<std::string> Entries;
    std::unique_ptr<PrivateFolder> Scratch;
    // The site names this run sent: the clean-up never deletes one of them.
    std::set<std::string> Sent;
    // Entries that could not be sent for a reason of this side (a broken image link), or because the site
    // holds a folder under the name.
    int NotSent = 0;
    // The names the site's long listing shows as folders or links, each with its line of the listing: no
    // file goes under such a name, and nothing renames, moves or deletes it.
    std::map<std::string, std::string> Folders;
    // The site gave a long listing: a listed name that is not among Folders is a plain file.
    bool LongListing = false;
    // The names the clean-up left at the site that it would otherwise have deleted, as the log shows them.
    std::vector<std::string> LeftAtSite;
    // The server renamed a file in this run: a later refused rename concerns that file only.
    bool Renamed = false;
    // The server refused the first rename asked of it and had renamed nothing before: the files of this
    // run go under their own names.
    bool RenamesNothing = false;
    // The files the site confirmed in this run.
    int SentCount = 0;

    ~Upload();
};

}  // namespace fv
