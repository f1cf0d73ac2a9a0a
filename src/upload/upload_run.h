// What one upload run knows while it works: the files it sends, what the site's listings showed, what the
// server answered so far, and what it left at the site. Shared by the run (upload_run.cpp) and the steps
// that put a sent file in place (upload_placement.cpp).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "upload/site_listing.h"
#include "upload/site_temporaries.h"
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
    // holds the name as no plain file it may replace.
    int NotSent = 0;
    // Each page that could not go, with why: the last lines of the run name them all.
    std::vector<std::string> Waiting;
    // What the site's folder holds, by its listings and by what this run did there since.
    SiteListing Site;
    // The names the listings gave, as they gave them: what the clean-up goes through.
    std::vector<std::string> Listed;
    // The names this run put at the site itself (stored, or renamed to): plain files of its own.
    std::set<std::string> Made;
    // The names the mirror stands for: files the program put at the site in earlier runs.
    std::set<std::string> Mirrored;
    // The program's record of the temporary names it may have left at the site.
    std::unique_ptr<SiteTemporaries> Temporaries;
    // The site folder as PWD named it, to come back to after a CWD that asked what a name is; asked
    // the first time it is needed; "?" where the server would not tell.
    std::string Home;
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
