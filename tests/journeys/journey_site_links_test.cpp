// The dead links the journeys look for in a publish folder: an image link file, which the publish writes
// when images are linked only at upload time, stands for the image it names under that image's extension.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/site_links.h"

namespace fv::testing {
namespace {

TEST(JourneySiteLinks, AnImageLinkFileStandsForTheImageItNames) {
    char folder[] = "/tmp/folivex-links-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string picture = std::string(folder) + "/my.pics/fern.png";
    std::filesystem::create_directories(std::string(folder) + "/my.pics");
    std::ofstream(picture) << "png";
    const std::string page = "<A HREF=\"qlx1_2_4.png\"><IMG SRC=\"qlx1_2_4.png\"></A>";
    struct Case {
        std::map<std::string, std::string> tree;
        std::vector<std::string> broken;
        const char* why;
    };
    const Case cases[] = {
        {{{"qlx_1_2.htm", page}, {"qlx1_2_4.img", picture + "\r\n"}}, {}, "the link file names the picture"},
        {{{"qlx_1_2.htm", page}, {"qlx1_2_4.png", "png"}}, {}, "the picture itself is there"},
        {{{"qlx_1_2.htm", page}}, {"qlx_1_2.htm -> qlx1_2_4.png", "qlx_1_2.htm -> qlx1_2_4.png"}, "no picture at all"},
        {{{"qlx_1_2.htm", page}, {"qlx1_2_4.img", std::string(folder) + "/gone.png\r\n"}},
         {"qlx_1_2.htm -> qlx1_2_4.png", "qlx_1_2.htm -> qlx1_2_4.png"},
         "the picture the link file names is not there"},
        {{{"qlx_1_2.htm", page}, {"qlx1_2_4.img", std::string(folder) + "/my.pics/fern.gif\r\n"}},
         {"qlx_1_2.htm -> qlx1_2_4.png", "qlx_1_2.htm -> qlx1_2_4.png"},
         "the link file names a picture of another kind"},
    };
    std::ofstream(std::string(folder) + "/my.pics/fern.gif") << "gif";
    for (const Case& c : cases) EXPECT_EQ(BrokenLinks(c.tree), c.broken) << c.why;
    // The folder as the upload sends it: the link file as its picture's bytes, under the picture's extension.
    const std::map<std::string, std::string> inFolder{
        {"qlx_1_2.htm", page}, {"qlx1_2_4.img", picture + "\r\n"}, {"qlx1_2_5.img", std::string(folder) + "/gone.png\r\n"}};
    EXPECT_EQ(SiteAsSent(inFolder), (std::map<std::string, std::string>{
                                      {"qlx_1_2.htm", page}, {"qlx1_2_4.png", "png"}, {"qlx1_2_5.img", std::string(folder) + "/gone.png\r\n"}}));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace fv::testing
