// The names the upload works with: what an entry of the publish folder is sent as (a page or picture as
// itself, an image link file as the image it points to, under the image's extension), and what the
// clean-up does with a name the site listing gave.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fv {

// One entry of the publish folder, as the upload sends it.
struct UploadItem {
    std::string Entry;      // the name in the publish folder
    std::string SiteName;   // the name at the site, which is also its name in the mirror folder
    std::string LocalPath;  // the file whose bytes go to the site
    bool Linked = false;    // the entry is an image link file
    std::string Problem;    // why it cannot be sent; empty when it can
};

// An entry whose extension is "img" is a link file: its first line is the path of the image, taken as it
// stands, and the site name is the entry's name with "img" replaced by the extension of the image's file
// name (a dot in a folder name is no extension). A link file that cannot be read, or that points to an
// image that cannot be read, keeps its own name and gets a Problem.
UploadItem ResolveUploadItem(const std::string& publishDirectory, const std::string& entry);

// Names starting "FILELIST" (letter case counts) are never sent: that is the site listing's own name.
bool SkippedAtUpload(const std::string& name);

// The names of the site listing the server sent, one a line; the last line may lack its line end. A
// listing whose lines end in CR LF is cut at CR LF only, so a lone CR or LF inside a name stays part of
// that name; a listing without CR LF is cut at each LF.
std::vector<std::string> SiteListingNames(const std::string& listing);

// The longest file name, in bytes, that the usual servers' file systems take.
constexpr std::size_t MaxSiteNameBytes = 255;

// The name a file is sent under before it takes its own name at the site: a transfer cut short leaves
// its part under this name, never under the page's own. It is "qlx-sending-" and the site name, or,
// where that would be longer than MaxSiteNameBytes, "qlx-sending-" and 16 hexadecimal digits that the
// site name decides: never longer than the room the site name itself needs. It starts "qlx", so a later
// clean-up deletes a part left behind without a question.
std::string SendingName(const std::string& siteName);
// The name a live file steps aside to while a new one takes its name, on a server that renames nothing
// onto an existing name: "qlx-replaced-" and the site name, shortened as SendingName is.
std::string AsideName(const std::string& siteName);

enum class SiteFileAction {
    Ignore,      // not a file name: a "total " line of a long listing, "." or ".."
    Keep,        // published: the mirror holds it, or this very run sent it
    Delete,      // an old published file ("qlx" prefix) or the probe "dummy": deleted without a question
    Ask,         // someone else's file: deleted only when the user says so
    LeaveAlone,  // not a plain file name of the host folder: never deleted, never asked about
};

// A name is left alone when it holds a path separator ("/" or "\"), or a CR, LF or NUL (which no
// command line can carry). A name with another control character is asked about, never deleted
// without a question, whatever its prefix: the program itself never publishes such a name.
SiteFileAction CleanUpAction(const std::string& siteName, const std::set<std::string>& mirrored,
                             const std::set<std::string>& sentThisRun);

// The name as a user can read it in a question or the log: control characters and the backslash are
// written as escapes ("\r", "\n", "\t", "\\", "\x1b"), everything else as it stands.
std::string VisibleName(const std::string& name);

}  // namespace fv
