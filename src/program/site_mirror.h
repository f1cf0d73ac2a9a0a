// Where the publish folder keeps what the site holds, shared by the publisher and the upload. The upload
// moves each file it sent into the mirror folder "atsite", under its name at the site, and its clean-up
// deletes at the site the published files that the mirror does not hold. A publish run that empties the
// mirror (a forced one) puts the mirror's files aside in the publisher's own folder until it ends: a run
// that ends whole lets them go, one that is stopped puts them back, and one that is killed leaves them
// aside, where they are the mirror's still until the next run puts them back.
#pragma once

#include <string>

#include "platform/fs/files.h"

namespace fv {

inline constexpr const char* SiteMirrorFolderName = "atsite";
// The publisher's own folder in the publish folder: its state, the earlier files of a run, the mirror's
// files put aside.
inline constexpr const char* PublisherFolderName = ".folivex";

// The folder of the mirror's files a publish run put aside.
inline std::string MirrorAsideFolder(const std::string& publishDirectory) {
    return JoinPath(JoinPath(publishDirectory, PublisherFolderName), SiteMirrorFolderName);
}

}  // namespace fv
