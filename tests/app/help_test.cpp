/*
 * Holds the operator's manual against the running program. The pages are read into a map by file
 * name, with their anchors and headings, and the commands, the links and the help pages of the
 * dialogs are looked up in it. The tests of the help commands use manual folders they make
 * themselves and see which file is opened. The program's folder is set by the start, so a test
 * that wants another one must set it afterwards.
 */
#include "app/help.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "app/application.h"
#include "app/commands.h"
#include "support/test_installation.h"

namespace talmiro::app {
namespace {

using testing::TestInstallation;

// Drops the callback, so nothing in these tests runs by time.
class NullTimer : public ui::Timer {
 public:
  void Start(int, std::function<void()>) override {}
  void Stop() override {}
  bool running() const override { return false; }
};

// The application is declared last: it is built after the installation, lock folder and timer it
// uses, and destroyed before them.
struct StartedApp {
  TestInstallation inst;
  testing::TempDir lockDir;
  NullTimer timer;
  Application app;

  StartedApp() {
    StartOptions options;
    options.home = inst.root();
    options.profile = lockDir.path() + "/profile.ini";
    options.lockFolder = lockDir.path();
    std::string error;
    EXPECT_EQ(app.Start(options, timer, error), StartResult::kRunning) << error;
  }
};

struct Page {
  std::string text;
  std::set<std::string> ids;
  std::vector<std::string> headings;  // texts of h1/h2/h3, tags removed, entities decoded
};

// Tags are removed before the entities are decoded, or a decoded "<" could be taken for the start
// of a tag. "<b>Cut &amp; Paste</b>" becomes "Cut & Paste".
std::string Decode(std::string text) {
  text = std::regex_replace(text, std::regex("<[^>]*>"), "");
  for (const auto& [entity, c] : std::vector<std::pair<std::string, std::string>>{
           {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}}) {
    // Searches from the start after each replacement. It comes to an end because the replacement
    // is shorter than the entity.
    for (size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, entity.size(), c);
  }
  return text;
}

std::map<std::string, Page> ReadManual() {
  std::map<std::string, Page> pages;
  for (const auto& entry : std::filesystem::directory_iterator(TALMIRO_MANUAL)) {
    // Only pages directly in the manual folder are read; other files there, such as pictures, are
    // checked on disk when a link names them.
    if (entry.path().extension() != ".html") continue;
    Page page;
    page.text = testing::ReadHostFile(entry.path().string());
    // The raw string needs its own delimiter, because the pattern contains a parenthesis followed
    // by a quote, which would end a plain one.
    const std::regex id(R"re(id="([^"]+)")re");
    for (auto it = std::sregex_iterator(page.text.begin(), page.text.end(), id); it != std::sregex_iterator(); ++it) {
      page.ids.insert((*it)[1]);
    }
    // A heading may run over several lines, which "." would not match. The shortest match stops at
    // the first closing tag instead of running on to the last heading of the page.
    const std::regex heading(R"re(<h[123][^>]*>([\s\S]*?)</h[123]>)re");
    for (auto it = std::sregex_iterator(page.text.begin(), page.text.end(), heading); it != std::sregex_iterator();
         ++it) {
      page.headings.push_back(Decode((*it)[1]));
    }
    // The page is moved only now, since both loops hold iterators into its text.
    pages[entry.path().filename().string()] = std::move(page);
  }
  return pages;
}

// The menu text as the operator reads it: without '&' and without the key after a tab.
std::string ReadableText(std::string text) {
  // Without a tab, find gives npos and substr keeps the whole text. "&Undo\tCtrl+Z" would become
  // "Undo".
  text = text.substr(0, text.find('\t'));
  std::erase(text, '&');
  return text;
}

// The lengths are compared first because std::equal reads as many characters of b as a has. The
// casts are needed since tolower is undefined for negative values.
bool SameNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

TEST(Manual, EveryCommandHasASection) {
  StartedApp started;
  const std::map<std::string, Page> pages = ReadManual();
  for (const ui::Command& command : started.app.commands().commands()) {
    const std::string text = ReadableText(command.text);
    // A command without text has no name the manual could use as a heading.
    if (text.empty()) continue;
    bool found = false;
    for (const auto& [name, page] : pages) {
      for (const std::string& heading : page.headings) found = found || SameNoCase(heading, text);
    }
    EXPECT_TRUE(found) << command.id << " \"" << text << "\" has no section in the manual";
  }
}

TEST(Manual, EveryLinkAndDialogPageResolves) {
  const std::map<std::string, Page> pages = ReadManual();
  // With no pages at all the loop over the links would check nothing and pass.
  ASSERT_TRUE(pages.count("index.html"));
  // Splits the target at "#". From machine.html, "#select" has no file part and is looked up in
  // machine.html itself, while a target without an anchor only needs its page.
  const auto resolves = [&pages](const std::string& from, const std::string& target) {
    const size_t hash = target.find('#');
    const std::string file = hash == std::string::npos ? target : target.substr(0, hash);
    const std::string anchor = hash == std::string::npos ? "" : target.substr(hash + 1);
    const std::string page = file.empty() ? from : file;
    if (!page.ends_with(".html")) return std::filesystem::exists(std::string(TALMIRO_MANUAL) + "/" + page);
    const auto it = pages.find(page);
    return it != pages.end() && (anchor.empty() || it->second.ids.count(anchor) > 0);
  };
  const std::regex link(R"re((?:href|src)="([^"]+)")re");
  for (const auto& [name, page] : pages) {
    for (auto it = std::sregex_iterator(page.text.begin(), page.text.end(), link); it != std::sregex_iterator(); ++it) {
      const std::string target = (*it)[1];
      // Addresses outside the manual are not followed.
      if (target.find("://") != std::string::npos) continue;
      EXPECT_TRUE(resolves(name, target)) << name << " links to " << target;
    }
  }
  for (const char* caption : {"Machine Select", "Choose Pattern", "System Utility", "Nesting Configuration",
                              "Material Select", "About Nesting", "Pattern List - JOB7", "No Such Dialog"}) {
    // The last caption belongs to no dialog, and even then the page given must exist.
    const HelpPage help = HelpPageOfDialog(caption);
    EXPECT_TRUE(resolves("index.html", help.file + (help.anchor.empty() ? "" : "#" + help.anchor))) << caption;
  }
  // A status view's caption goes on with its entry.
  EXPECT_EQ(HelpPageOfDialog("Pattern List - JOB7").file, "batch.html");
}

TEST(HelpTopics, OpensTheContentsPageOrNamesTheFilesLookedFor) {
  StartedApp started;
  ui::RecordingUi& ui = started.inst.ui();
  testing::TempDir prefix;
  const std::string program = prefix.path() + "/bin";
  // Comes after the start, which stores the real program folder. With "bin" below the prefix, the
  // installed manual is expected in the "share" folder beside it.
  SetProgramFolder(program);

  ASSERT_TRUE(started.app.RunCommand(kCmdHelpTopics));
  EXPECT_TRUE(ui.helpOpened.empty());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].request.text,
            "The operator's manual cannot be found. Looked for:\n" + prefix.path() +
                "/share/doc/talmiro/manual/index.html\n" + program + "/manual/index.html");

  // The copy a build puts beside the program, then the installed one, which wins.
  testing::WriteHostFile(program + "/manual/index.html", "<html></html>");
  ASSERT_TRUE(started.app.RunCommand(kCmdHelpF1));
  testing::WriteHostFile(prefix.path() + "/share/doc/talmiro/manual/index.html", "<html></html>");
  SetProgramFolder(program);
  OpenHelpPage(HelpPageOfDialog("Machine Select"));
  testing::WriteHostFile(prefix.path() + "/share/doc/talmiro/manual/machine.html", "<html></html>");
  OpenHelpPage(HelpPageOfDialog("Machine Select"));
  // Four tries, two opened: the contents page beside the program, then machine.html once it
  // exists. The other two each left a message.
  ASSERT_EQ(ui.helpOpened.size(), 2u);
  EXPECT_EQ(ui.helpOpened[0], program + "/manual/index.html");
  EXPECT_EQ(ui.helpOpened[1], prefix.path() + "/share/doc/talmiro/manual/machine.html#select");
  // machine.html was missing in both places at the first try.
  EXPECT_EQ(ui.messages.size(), 2u);
}

// The folder must be the one this test program runs from, so its own executable is found there.
TEST(HelpTopics, TheStartStoresTheProgramsFolder) {
  StartedApp started;
  const std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(std::filesystem::exists(folder + "/tests_app")) << folder;
}

}  // namespace
}  // namespace talmiro::app
