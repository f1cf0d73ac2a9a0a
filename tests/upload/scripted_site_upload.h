// The upload dialog aimed at a scripted site, and what the site and the log received.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "support/scripted_site.h"
#include "upload/upload_fixture.h"

namespace fv::testing {

class ScriptedSiteUpload : public UploadFixture {
protected:
    void To(ScriptedSite& site, bool passive) {
        Target(site.PortText(), "site");
        Upload().FtpClient1->SetPassive(passive);
    }
    // The arguments of the commands with this verb, in the order the site received them.
    static std::vector<std::string> Args(ScriptedSite& site, const std::string& verb) {
        std::vector<std::string> args;
        for (const std::string& c : site.Commands())
            if (c.rfind(verb + " ", 0) == 0) args.push_back(c.substr(verb.size() + 1));
        return args;
    }
    // How many lines of the log begin so.
    int LoggedStartingWith(const std::string& start) {
        const std::vector<std::string> lines = Log();
        return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
    }
};

}  // namespace fv::testing
