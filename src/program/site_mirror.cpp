// The mirror of the site in the publish folder, with the files a forced publish put aside.
#include "program/site_mirror.h"

#include <algorithm>

#include "platform/fs/files.h"
#include "platform/fs/folder.h"

namespace fv {

std::string MirrorAsideFolder(const std::string& publishDirectory) {
    return JoinPath(JoinPath(publishDirectory, PublisherStateFolderName), SiteMirrorFolderName);
}

bool PutMirrorBack(const std::string& publishDirectory) {
    const std::string asidePath = MirrorAsideFolder(publishDirectory);
    // With no folder aside there is nothing to put back, which counts as success.
    if (!IsDirectory(asidePath)) return true;
    const Folder aside(asidePath);
    const std::string mirrorPath = JoinPath(publishDirectory, SiteMirrorFolderName);
    // The result is not checked here. A mirror that still cannot be opened makes the whole call
    // return false just below.
    if (!IsDirectory(mirrorPath)) MakeDirectory(mirrorPath);
    const Folder mirror(mirrorPath);
    if (!aside.IsOpen() || !mirror.IsOpen()) return false;
    bool whole = true;
    for (const DirEntry& e : aside.List("*", ListOrder::AsStored)) {
        // Subfolders aside are left where they are; only files go back.
        if (e.Directory) continue;
        // A name the mirror already holds is the newer copy, so the one aside is deleted;
        // otherwise the file moves into the mirror. If either step fails, the file stays aside and
        // the result is false.
        if (mirror.Identify(e.Name) ? !aside.Remove(e.Name) : !aside.MoveInto(e.Name, mirror)) whole = false;
    }
    // The folder goes only once it is empty, so it remains while any file stays aside.
    RemoveEmptyDirectory(asidePath);
    return whole;
}

std::vector<std::string> MirroredNames(const std::string& publishDirectory) {
    std::vector<std::string> names = ListFiles(JoinPath(publishDirectory, SiteMirrorFolderName), "*.*");
    const std::string aside = MirrorAsideFolder(publishDirectory);
    if (IsDirectory(aside))
        for (std::string& name : ListFiles(aside, "*.*")) names.push_back(std::move(name));
    // A name both in the mirror and aside ends up next to its twin after sorting, so unique keeps
    // it once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace fv
