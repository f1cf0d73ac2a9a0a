// Removing the temporary files of writes that never finished.
#include "records/writer_leftovers.h"

#include "platform/fs/files.h"
#include "records/database_names.h"

namespace fv {

int RemoveLeftTemporaries(const std::vector<std::string>& files) {
    int removed = 0;
    for (const std::string& file : files) {
        if (file.empty()) continue;
        const std::string name = FileNamePart(file);
        const std::string folder = name.size() == file.size() ? std::string(".") : file.substr(0, file.size() - name.size());
        const std::string prefix = name + ".tmp";
        for (const DirEntry& entry : ListDirectory(folder, "*.tmp*")) {
            if (entry.Directory || entry.Name.compare(0, prefix.size(), prefix) != 0) continue;
            // The writer's name for this file, and no other file's: "<name>.tmp<process id>-<number>".
            const std::optional<int> owner = WriterTemporaryOwner(entry.Name);
            if (!owner || ProcessRunning(*owner) || entry.Name.find('.', prefix.size()) != std::string::npos) continue;
            if (RemoveFile(JoinPath(folder, entry.Name))) ++removed;
        }
    }
    return removed;
}

}  // namespace fv
