// The viewer's command line, shared by both front ends:
//   zelvic [FILE] | --screenshot OUT [--tab N] [FILE] | --help | --version
#pragma once

#include <string>
#include <vector>

struct AppOptions {
    std::string file;        // opened at start, as if chosen in the Open dialog
    std::string screenshot;  // save a picture of the window there and end
    int tab = 0;             // the tab selected before the picture
    bool help = false;       // print the usage and end; nothing else is read
    bool version = false;    // print the name and version and end
};

// Parses the arguments after the program name; false with a message on a
// usage error. --help or --version ends the parse where it stands; after
// "--" every argument is a file name.
bool ParseAppArguments(const std::vector<std::string>& args, AppOptions& options, std::string& error);

// What the window says of its command line. picture: the picture's file as
// the usage names it ("OUT.png"); screenshot: what --screenshot does, its
// lines after the first indented to the options' text; more: what follows
// the exit statuses (empty, or lines ending in '\n').
std::string ViewerUsage(const std::string& picture);
std::string ViewerHelp(const std::string& picture, const std::string& screenshot, const std::string& more);

