// The command-line reader's rules, over a table of the shape the programs
// give it: options with values, mode options, and one that does not go
// with a mode.

#include "frontend/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cubegen {
namespace {

// A row holds the letter, the long name, the value's placeholder, the help text and the letters
// the option does not go with. The cases expect an empty placeholder to make a mode option. An
// exclusion stands on one row only, yet it is expected to hold in either order: o names c, so both
// "--check --output o" and "-o - -c" are refused. The long names start with different letters, so
// no shortened name here fits two rows.
constexpr KnownOption kTable[] = {
    {'t', "templates", "DIR", "the folder"},
    {'o', "output", "FILE", "the file", "c"},
    {'c', "check", "", "check"},
    {'l', "where", "N", "a line", "co", /*flag=*/false, /*repeatable=*/true},
    {'h', "help", "", "help"},
    {'V', "version", "", "version"},
};

// What the reader gave, in one line, so a case reads as a table row.
std::string Read(const std::vector<std::string>& args) {
  // A refusal becomes text like any other result, so accepted and refused command lines share one
  // table.
  try {
    const GivenOptions given = ReadCommandLine(args, kTable);
    // A zero mode means no mode option was given. The braces make a string of the one character.
    std::string out = given.mode ? std::string{given.mode} + " as " + given.modeSpelling : "none";
    // The expected rows list values by letter, not in the order given: "-tdir -oout" reads back as
    // o, then t.
    for (const auto& [letter, value] : given.values) {
      out += std::string(" ") + letter + "=";
      // The comparison is of addresses, so the loop must take references; a copy would never match
      // and even the first value would get a comma. Equal values are still told apart.
      for (const std::string& text : value.texts)
        out += (&text == &value.texts[0] ? "" : ",") + text;
      // One spelling stands for all of an option's values, and a shortened long name comes back
      // whole: "--temp t" ends in "as --templates".
      out += " as " + value.spelling;
    }
    return out;
  } catch (const UsageError& e) {
    // The prefix keeps a refusal from matching an accepted line. Exceptions of other types pass
    // through and fail the test.
    return std::string("usage: ") + e.what();
  }
}

// Grouped letters are taken from left to right: "-cxh" is refused at x, before c and h can clash,
// while in "-tdir" the rest of the argument is the value. A mode may be repeated, and the last
// spelling is reported, as "--version -V" shows.
TEST(CommandLineTest, Table) {
  const struct {
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {{}, "none"},
      {{"--templates", "t dir"}, "none t=t dir as --templates"},
      {{"-t", "t dir"}, "none t=t dir as -t"},
      {{"-tdir", "-oout"}, "none o=out as -o t=dir as -t"},
      {{"--output=o", "--templates=t"}, "none o=o as --output t=t as --templates"},
      {{"--temp", "t", "--out=o"}, "none o=o as --output t=t as --templates"},
      {{"--output", "--help"}, "none o=--help as --output"},
      {{"-o", "-h"}, "none o=-h as -o"},
      {{"--output=a=b"}, "none o=a=b as --output"},
      {{"-o", "-"}, "none o=- as -o"},
      {{"-t", "d", "--"}, "none t=d as -t"},
      {{"--"}, "none"},
      {{"--help"}, "h as --help"},
      {{"-h"}, "h as -h"},
      {{"--he"}, "h as --help"},
      {{"--output", "o", "--help"}, "h as --help o=o as --output"},
      {{"--version", "-V"}, "V as -V"},
      {{"--check"}, "c as --check"},
      {{"-ct", "t"}, "c as -c t=t as -t"},
      {{"--templates=t", "--ch"}, "c as --check t=t as --templates"},

      {{"--bogus"}, "usage: Unknown option --bogus; see --help"},
      {{"--bogus=1"}, "usage: Unknown option --bogus; see --help"},
      {{"-x"}, "usage: Unknown option -x; see --help"},
      {{"-cxh"}, "usage: Unknown option -x; see --help"},
      {{"-v"}, "usage: Unknown option -v; see --help"},
      {{"--templates"}, "usage: Option --templates needs a value; see --help"},
      {{"-c", "-t"}, "usage: Option -t needs a value; see --help"},
      {{"--output="}, "usage: Option --output needs a value; see --help"},
      {{"-o", ""}, "usage: Option -o needs a value; see --help"},
      {{"--output", "a", "--output=b"}, "usage: Option --output given twice; see --help"},
      {{"--output", "a", "-o", "-"}, "usage: Option -o given twice; see --help"},
      {{"-t", "a", "--templ", "b"}, "usage: Option --templates given twice; see --help"},
      {{"--help=yes"}, "usage: Option --help takes no value; see --help"},
      {{"--vers=1"}, "usage: Option --version takes no value; see --help"},
      {{"--help", "--version"},
       "usage: Options --help and --version exclude each other; see --help"},
      {{"-ch"}, "usage: Options -c and -h exclude each other; see --help"},
      {{"--check", "--output", "o"}, "usage: Option --output does not go with --check; see --help"},
      {{"-o", "-", "-c"}, "usage: Option -o does not go with -c; see --help"},
      // A stray argument is told before an option that does not go with the mode.
      {{"-c", "-o", "o", "x"}, "usage: Unexpected argument x; see --help"},
      {{"script.txt"}, "usage: Unexpected argument script.txt; see --help"},
      {{"-c", "script.txt", "-t", "t"}, "usage: Unexpected argument script.txt; see --help"},
      {{"--", "-c"}, "usage: Unexpected argument -c; see --help"},
      {{"-"}, "usage: Unexpected argument -; see --help"},
      {{""}, "usage: Unexpected argument \"\"; see --help"},
      // "/?" is -h, as Windows programs take it, but only as an option.
      {{"/?"}, "h as /?"},
      {{"-t", "t", "/?"}, "h as /? t=t as -t"},
      {{"-t", "/?"}, "none t=/? as -t"},
      {{"-c", "/?"}, "usage: Options -c and /? exclude each other; see --help"},
      {{"--", "/?"}, "usage: Unexpected argument /?; see --help"},
      {{"/t"}, "usage: Unexpected argument /t; see --help"},
      // A repeatable option keeps every value in order; it excludes what
      // it does not go with whether that is a mode or takes a value.
      {{"--where", "3", "-l5-9", "--wh=1"}, "none l=3,5-9,1 as --where"},
      {{"-l", "3", "-o", "f"}, "usage: Option -l does not go with -o; see --help"},
      {{"-c", "--where=3"}, "usage: Option --where does not go with -c; see --help"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Read(c.args), c.expected) << ::testing::PrintToString(c.args);
  }
}

// The text starts after 23 characters: the 21 of "  -t, --templates DIR" and two spaces. The
// continuation line is indented by the same 23. The last row's option part takes 34, so its text
// follows after two spaces without moving the column for the others.
TEST(CommandLineTest, HelpRowsSetEveryLineOfTheTextInOneColumn) {
  constexpr KnownOption table[] = {
      {'t', "templates", "DIR", "the folder"},
      {'o', "output", "FILE", "first line\nsecond line"},
      {'h', "help", "", "show this text"},
      {'x', "extraordinarily-long", "VALUE", "after two spaces"},
  };
  // The literals join into one string, so row order, padding and the final line break all count.
  EXPECT_EQ(OptionRows(table),
            "  -t, --templates DIR  the folder\n"
            "  -o, --output FILE    first line\n"
            "                       second line\n"
            "  -h, --help           show this text\n"
            "  -x, --extraordinarily-long VALUE  after two spaces\n");
}

}  // namespace
}  // namespace cubegen
