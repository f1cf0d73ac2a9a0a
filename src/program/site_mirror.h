// The "atsite" folder of the publish folder mirrors what the site holds: each file an upload sent is
// copied there under its site name, and the upload's clean-up deletes at the site the published files
// the mirror does not hold. A forced publish puts the mirror's files aside, into a folder of the
// publisher's own state folder, until it ends whole; a publish that is killed before then leaves them
// there, and they are the mirror's still: the next publish or upload puts them back first thing.
//
// Rules:
// - A copy the mirror holds again (an upload made it after the files went aside) is the newer one: the
//   copy aside goes.
// - A file that cannot be put back stays aside, and still stands for what the site holds.
#pragma once

#include <string>
#include <vector>

namespace fv {

// The mirror folder's name in the publish folder, and the publisher's state folder's.
constexpr const char* SiteMirrorFolderName = "atsite";
constexpr const char* PublisherStateFolderName = ".folivex";

// The folder the mirror's files go aside to during a forced publish.
std::string MirrorAsideFolder(const std::string& publishDirectory);

// Puts every file aside back into the mirror folder and removes the folder aside once empty; false when
// a file could not be put back.
bool PutMirrorBack(const std::string& publishDirectory);

// The names of the files the mirror stands for: those in the mirror folder and those still aside, sorted,
// each once.
std::vector<std::string> MirroredNames(const std::string& publishDirectory);

}  // namespace fv
