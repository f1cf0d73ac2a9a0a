// A web site's FTP server scripted for the upload: it speaks a whole upload session (login, MKD, CWD,
// TYPE, PASV or PORT, NLST, LIST, STOR, SIZE, DELE, RNFR, RNTO, QUIT) and keeps the files it was sent, and
// it misbehaves where a test says so: it may refuse every rename, delete or overwrite, or names past a
// length, it cuts the store of one file short and still answers 226, it may not know SIZE, it may say
// nothing to QUIT, it may take a store's bytes slowly or stop taking them, it may hold folders and
// refuse deletes, and it may break the session at one command (drop, 421) or refuse that command.
//
// Its folders behave as a real server's: listed by NLST and LIST, renamed by RNFR and RNTO as a file is
// (FoldersNow tells where they went), and never replaced by a file. Any test folder can use it: the tests'
// include path is tests/, so `#include "support/scripted_site.h"`; it serves one session, and the next
// session is a new ScriptedSite that Holds the files (and lists the folders) the last one left.
#pragma once

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <vector>
#include <string>

#include "net/scripted_ftp_server.h"

namespace fv::testing {

struct SiteScript {
    enum class Cut { None, Close, Reset };
    // The store of this file reads only CutAfter bytes, then closes or resets the data connection and
    // answers 226 all the same.
    std::string CutFile;
    Cut CutBy = Cut::None;
    std::size_t CutAfter = 60000;
    bool SizeKnown = true;
    // SIZE of this file tells one byte less than the site holds (a store the server's disk cut short
    // behind a whole transfer).
    std::string ShortSizeOf;
    // The STOR of this file, or QUIT, gets no answer: the server waits until the client closes.
    std::string SilentAtStorOf;
    bool SilentAtQuit = false;
    // The answer to QUIT when not "221 Goodbye." (the session then goes on until the client closes).
    std::string QuitReply;
    // The STOR of this file is refused with this reply (a server that takes no write there).
    std::string RefuseStorOf;
    std::string RefuseReply = "553 Could not create file.";
    // Bytes sent at the end of every NLST listing as they stand: names a hostile server makes up.
    std::string ExtraListing;
    // Folders the site holds: listed by NLST as names and by LIST as folders; DELE refuses them.
    std::vector<std::string> Folders;
    // DELE of this name, or of every name, is refused with "550 Permission denied.".
    std::string RefuseDeleOf;
    bool RefusesEveryDele = false;
    // A STOR onto a name the site holds is refused with "553 Could not create file." where false.
    bool Overwrites = true;
    // The data connection of every store takes bytes slowly: a small receive buffer, read ReadChunk
    // bytes at a time with ReadPauseMs between reads.
    bool ReadSlowly = false;
    std::size_t ReadChunk = 4096;
    int ReadPauseMs = 12;
    // The store of this file reads StallAfter bytes, then reads nothing more until the client goes.
    std::string StallAt;
    std::size_t StallAfter = 100000;
    // Every RNFR, or every RNTO, is answered with this reply when it is not empty (a server that renames
    // nothing: "502 Command not implemented.", "550 Operation not permitted.").
    std::string RnfrReply;
    std::string RntoReply;
    // RNTO onto a name the site holds is answered with this reply when it is not empty (a server that
    // renames nothing over an existing file).
    std::string RntoOntoExistingReply;
    // The server keeps files of at most this many bytes in a name: a longer STOR gets
    // "553 Could not create file." and a longer RNTO "550 File name too long.".
    std::size_t NameLimit = 255;
    // RNTO onto this name, from any name, is answered with RntoRefusedReply (a file the login may not
    // replace or take the name of).
    std::string RntoRefusedOf;
    std::string RntoRefusedReply = "553 Could not rename: file exists.";
    // LIST is refused with "502 Command not implemented." (folders then show only as names).
    bool ListRefused = false;
    // How LIST writes its lines: the Unix long form, the DOS form (a folder, or a link to one, as
    // "<DIR>", a link to a file as a file), or bare names as NLST gives them.
    enum class ListForm { Unix, Dos, Bare };
    ListForm ListAs = ListForm::Unix;
    // MLSD is answered (each name with its type fact; a link as OS.unix=symlink); else 502.
    bool Mlsd = false;
    // NLST leaves out the links (as a server does that lists only what resolves inside the folder).
    bool NlstLeavesOutLinks = false;
    // SIZE of a folder, or a link to one, answers "213 4096" instead of 550.
    bool SizeOfFolderLies = false;
    // Links the site holds: the name, what it points at (a folder of the site, or a file outside the
    // site's folder, which Outside holds), as a real server's links behave: a STOR writes into the file
    // it points at, RNTO onto it replaces the link, DELE removes the link, CWD goes into a link to a
    // folder only.
    struct Link {
        std::string Name;
        std::string Target;
        bool ToFolder = false;
    };
    std::vector<Link> Links;
    std::map<std::string, std::string> Outside;
    // The session breaks at the BreakOccurrence-th command (from 1) that is exactly BreakAt. Drop carries
    // the command out as it would otherwise (a rename renames, a delete deletes) and closes the control
    // connection without a reply; Reply421 answers "421 Service not available, closing control
    // connection." and carries nothing out, then waits (3 s at most) for the client to close; Refuse answers "550 Permission denied." and goes on.
    enum class Break { None, Drop, Reply421, Refuse };
    std::string BreakAt;
    int BreakOccurrence = 1;
    Break BreakBy = Break::None;
    // The session ends when the client says nothing for this long (a client that keeps its connection
    // open after a failed upload).
    int IdleMs = 10000;
};

class ScriptedSite {
public:
    using Session = ScriptedFtpServer::Session;

    explicit ScriptedSite(SiteScript script)
        : script_(std::move(script)),
          folders_(script_.Folders),
          links_(script_.Links),
          outside_(script_.Outside),
          server_([this](Session& s) { Run(s); }) {}

    std::string PortText() const { return server_.PortText(); }
    // Waits for the session to end (bounded).
    bool Finished(int timeoutMs = 15000) { return server_.Finished(timeoutMs); }
    std::map<std::string, std::string> Files() {
        std::lock_guard<std::mutex> lock(mutex_);
        return files_;
    }
    std::vector<std::string> Commands() { return server_.Commands(); }
    // A file the site holds before the session, as an earlier upload left it.
    void Hold(const std::string& name, const std::string& bytes) { Store(name, bytes); }
    // The site's folders under the names they have now (renames move them).
    std::vector<std::string> FoldersNow() {
        std::lock_guard<std::mutex> lock(mutex_);
        return folders_;
    }
    // The links under the names they have now, and the files outside the site's folder.
    std::vector<SiteScript::Link> LinksNow() {
        std::lock_guard<std::mutex> lock(mutex_);
        return links_;
    }
    std::map<std::string, std::string> OutsideNow() {
        std::lock_guard<std::mutex> lock(mutex_);
        return outside_;
    }
    // Commands that would have changed something inside a folder a CWD went into.
    std::vector<std::string> Strays() {
        std::lock_guard<std::mutex> lock(mutex_);
        return strays_;
    }

private:
    void Run(Session& s) {
        s.Login();
        if (script_.ReadSlowly) s.SmallReceiveBuffer();
        bool passive = false;
        std::string portCommand;
        std::string renameFrom;
        auto openData = [&] { return passive ? s.AcceptData() : s.ConnectActive(portCommand); };
        int breakSeen = 0;
        // The folder a CWD went into, below the site's folder; empty in the site's folder.
        std::string inside;
        // Set while a command is carried out whose reply the dropped session never sends.
        bool dropping = false;
        auto reply = [&](const std::string& text) {
            if (!dropping) s.Send(text);
        };
        for (;;) {
            if (dropping) {
                s.Close();
                return;
            }
            const std::string c = s.Command(script_.IdleMs);
            if (c.empty()) return;
            const std::string verb = c.substr(0, c.find(' '));
            const std::string arg = c.find(' ') == std::string::npos ? std::string() : c.substr(c.find(' ') + 1);
            if (script_.BreakBy != SiteScript::Break::None && c == script_.BreakAt &&
                ++breakSeen == script_.BreakOccurrence) {
                if (script_.BreakBy == SiteScript::Break::Reply421) {
                    // The close comes from the client: a server's own may reach it only later.
                    s.Send("421 Service not available, closing control connection.\r\n");
                    s.WaitForClose(3000);
                    s.Close();
                    return;
                }
                if (script_.BreakBy == SiteScript::Break::Refuse) {
                    s.Send("550 Permission denied.\r\n");
                    continue;
                }
                dropping = true;
            }
            if (!inside.empty() && (verb == "STOR" || verb == "DELE" || verb == "RNFR" || verb == "RNTO")) {
                std::lock_guard<std::mutex> lock(mutex_);
                strays_.push_back(inside + ": " + c);
                s.Send("550 Not here.\r\n");
                continue;
            }
            if (verb == "MKD") {
                s.Send("257 \"" + arg + "\" created\r\n");
            } else if (verb == "CWD") {
                // The host folder, or the site's folder by its full name, is where the files are; a
                // folder or a link to one is gone into; a file, or a link to one, refuses.
                if (arg.rfind("/", 0) == 0) inside.clear();
                else if (IsFolder(arg) || LinkTo(arg, true)) inside = arg;
                else if (Files().count(arg) || LinkTo(arg, false)) {
                    s.Send("550 Failed to change directory.\r\n");
                    continue;
                }
                s.Send("250 Directory successfully changed.\r\n");
            } else if (verb == "PWD") {
                s.Send("257 \"/site" + (inside.empty() ? std::string() : "/" + inside) + "\" is the current directory\r\n");
            } else if (verb == "TYPE") {
                s.Send("200 Type set.\r\n");
            } else if (verb == "PASV") {
                passive = true;
                s.Send(s.Passive());
            } else if (verb == "PORT") {
                passive = false;
                portCommand = c;
                s.Send("200 PORT command successful.\r\n");
            } else if (verb == "LIST" && script_.ListRefused) {
                s.Send("502 Command not implemented.\r\n");
            } else if (verb == "MLSD" && !script_.Mlsd) {
                s.Send("502 Command not implemented.\r\n");
            } else if (verb == "NLST" || verb == "LIST" || verb == "MLSD") {
                s.Send("150 Here comes the directory listing.\r\n");
                if (!openData()) return;
                s.SendData(Listing(verb) + (verb == "NLST" ? script_.ExtraListing : std::string()));
                s.CloseData();
                s.Send("226 Directory send OK.\r\n");
            } else if (verb == "STOR") {
                if (arg == script_.SilentAtStorOf) {
                    s.WaitForClose(60000);
                    return;
                }
                if (arg == script_.RefuseStorOf) {
                    s.Send(script_.RefuseReply + "\r\n");
                    continue;
                }
                if (arg.size() > script_.NameLimit || (!script_.Overwrites && (Files().count(arg) || FindLink(arg))) ||
                    IsFolder(arg) || LinkTo(arg, true)) {
                    s.Send("553 Could not create file.\r\n");
                    continue;
                }
                s.Send("150 Ok to send data.\r\n");
                if (!openData()) return;
                std::string got;
                if (arg == script_.StallAt) {
                    got = s.ReadDataBytes(script_.StallAfter);
                    Store(arg, got);
                    s.WaitForClose(60000);
                    return;
                }
                if (script_.ReadSlowly) {
                    got = s.ReadDataSlowly(script_.ReadChunk, script_.ReadPauseMs);
                    s.CloseData();
                } else if (arg == script_.CutFile && script_.CutBy != SiteScript::Cut::None) {
                    got = s.ReadDataBytes(script_.CutAfter);
                    if (script_.CutBy == SiteScript::Cut::Close) s.CloseData();
                    else s.ResetData();
                } else {
                    got = s.ReadData();
                    s.CloseData();
                }
                if (const auto link = FindLink(arg)) {
                    std::lock_guard<std::mutex> lock(mutex_);
                    outside_[link->Target] = got;
                } else {
                    Store(arg, got);
                }
                s.Send("226 Transfer complete.\r\n");
            } else if (verb == "SIZE") {
                const auto files = Files();
                const auto it = files.find(arg);
                if (!script_.SizeKnown) reply("502 SIZE not implemented.\r\n");
                else if (script_.SizeOfFolderLies && (IsFolder(arg) || LinkTo(arg, true))) reply("213 4096\r\n");
                else if (const auto link = FindLink(arg); link && !link->ToFolder)
                    reply("213 " + std::to_string(OutsideNow()[link->Target].size()) + "\r\n");
                else if (it == files.end()) reply("550 Could not get file size.\r\n");
                else reply("213 " + std::to_string(it->second.size() - (arg == script_.ShortSizeOf ? 1 : 0)) + "\r\n");
            } else if (verb == "DELE") {
                if (IsFolder(arg) || arg == script_.RefuseDeleOf || script_.RefusesEveryDele) {
                    reply("550 Permission denied.\r\n");
                    continue;
                }
                if (!Erase(arg)) {
                    reply("550 Delete operation failed.\r\n");
                    continue;
                }
                reply("250 Delete operation successful.\r\n");
            } else if (verb == "RNFR") {
                renameFrom = arg;
                if (!script_.RnfrReply.empty()) reply(script_.RnfrReply + "\r\n");
                else reply(Files().count(arg) || IsFolder(arg) || FindLink(arg) ? "350 Ready for RNTO.\r\n" : "550 RNFR command failed.\r\n");
            } else if (verb == "RNTO") {
                if (!script_.RntoReply.empty()) reply(script_.RntoReply + "\r\n");
                else if (arg.size() > script_.NameLimit) reply("550 File name too long.\r\n");
                else if (arg == script_.RntoRefusedOf) reply(script_.RntoRefusedReply + "\r\n");
                else if (IsFolder(arg) || LinkTo(arg, true)) reply("550 Rename failed.\r\n");
                else if (!script_.RntoOntoExistingReply.empty() && (Files().count(arg) || FindLink(arg)))
                    reply(script_.RntoOntoExistingReply + "\r\n");
                else if (!Rename(renameFrom, arg)) reply("550 RNTO command failed.\r\n");
                else reply("250 Rename successful.\r\n");
            } else if (verb == "QUIT") {
                if (script_.SilentAtQuit) {
                    s.WaitForClose(60000);
                    return;
                }
                if (!script_.QuitReply.empty()) {
                    s.Send(script_.QuitReply + "\r\n");
                    continue;
                }
                s.Send("221 Goodbye.\r\n");
                return;
            } else {
                s.Send("502 Command not implemented.\r\n");
            }
        }
    }
    void Store(const std::string& name, const std::string& bytes) {
        std::lock_guard<std::mutex> lock(mutex_);
        files_[name] = bytes;
    }
    bool IsFolder(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::find(folders_.begin(), folders_.end(), name) != folders_.end();
    }
    std::optional<SiteScript::Link> FindLink(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const SiteScript::Link& link : links_)
            if (link.Name == name) return link;
        return std::nullopt;
    }
    bool LinkTo(const std::string& name, bool folder) {
        const auto link = FindLink(name);
        return link && link->ToFolder == folder;
    }
    // The listing a verb sends: NLST's names, LIST's lines in the script's form, MLSD's facts.
    std::string Listing(const std::string& verb) {
        std::string text;
        const auto line = [&](char type, const std::string& name, const std::string& size, const std::string& tail) {
            if (verb == "NLST" || (verb == "LIST" && script_.ListAs == SiteScript::ListForm::Bare)) {
                text += name + "\r\n";
            } else if (verb == "MLSD") {
                const char* kind = type == 'd' ? "dir" : type == 'l' ? "OS.unix=symlink" : "file";
                text += std::string("type=") + kind + ";size=" + size + ";modify=20261213040000; " + name + "\r\n";
            } else if (script_.ListAs == SiteScript::ListForm::Dos) {
                text += "12-13-26  04:00AM       " + (type == 'd' ? std::string("<DIR>         ") : std::string(14 - size.size(), ' ') + size) +
                        " " + name + "\r\n";
            } else {
                text += std::string(1, type) + (type == 'd' ? "rwxr-xr-x    2" : type == 'l' ? "rwxrwxrwx    1" : "rw-r--r--    1") +
                        " 1000     1000" + std::string(13 - std::min<std::size_t>(size.size(), 12), ' ') + size +
                        " Dec 13 04:00 " + name + tail + "\r\n";
            }
        };
        for (const std::string& folder : FoldersNow()) line('d', folder, "4096", "");
        for (const SiteScript::Link& link : LinksNow()) {
            if (verb == "NLST" && script_.NlstLeavesOutLinks) continue;
            // The DOS form and MLSD of a server that follows links show what the link points at.
            const char type = script_.ListAs == SiteScript::ListForm::Dos && verb == "LIST" ? (link.ToFolder ? 'd' : '-') : 'l';
            line(type, link.Name, std::to_string(link.Target.size()), " -> " + link.Target);
        }
        for (const auto& [name, bytes] : Files()) line('-', name, std::to_string(bytes.size()), "");
        return text;
    }
    bool Rename(const std::string& from, const std::string& to) {
        std::lock_guard<std::mutex> lock(mutex_);
        // A file renamed onto a link replaces the link.
        std::erase_if(links_, [&](const SiteScript::Link& l) { return l.Name == to; });
        for (SiteScript::Link& link : links_)
            if (link.Name == from) {
                link.Name = to;
                files_.erase(to);
                return true;
            }
        if (auto folder = std::find(folders_.begin(), folders_.end(), from); folder != folders_.end()) {
            *folder = to;
            return true;
        }
        auto it = files_.find(from);
        if (it == files_.end()) return false;
        std::string bytes = std::move(it->second);
        files_.erase(it);
        files_[to] = std::move(bytes);
        return true;
    }
    bool Erase(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        const std::size_t links = std::erase_if(links_, [&](const SiteScript::Link& l) { return l.Name == name; });
        return files_.erase(name) + links > 0;
    }

    SiteScript script_;
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::vector<std::string> folders_;
    std::vector<SiteScript::Link> links_;
    std::map<std::string, std::string> outside_;
    std::vector<std::string> strays_;
    ScriptedFtpServer server_;
};

}  // namespace fv::testing
