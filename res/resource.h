// Every resource id of the program, once: dialogs, controls, commands,
// strings, icons and bitmaps. The templates, the pages, both front ends
// and the dumper name ids from here and nowhere else.
#pragma once

// Dialog templates.
enum TemplateId : unsigned {
    IDD_ABOUTBOX = 100,
    IDD_ZELVIC_DIALOG = 102,
    IDD_HOME_PAGE = 143,
    IDD_DOS_PAGE = 144,
    IDD_PE_PAGE = 160,
    IDD_EXPORT_PAGE = 161,
    IDD_IMPORT_PAGE = 162,
    IDD_SECTION_PAGE = 163,
};

// Strings.
enum StringId : unsigned {
    IDS_ABOUTBOX = 101,
    IDS_FILE_FILTER = 102,
    IDS_APP_TITLE = 103,
};

// The menu that holds the commands with their keys (res/accelerators.h).
constexpr unsigned IDR_MENU = 130;

// Icons and bitmaps.
constexpr unsigned IDI_MAINFRAME = 129;
constexpr unsigned IDB_BACKGROUND = 145;
constexpr unsigned IDB_CLOSE_NORMAL = 152;
constexpr unsigned IDB_CLOSE_HOVER = 153;
constexpr unsigned IDB_CLOSE_PRESSED = 154;
constexpr unsigned IDB_MINIMIZE_PRESSED = 155;
constexpr unsigned IDB_MINIMIZE_NORMAL = 156;
constexpr unsigned IDB_MINIMIZE_HOVER = 157;

// Commands: buttons, menu items, accelerators and system commands.
enum CommandId : int {
    IDM_SYSMENU_ABOUT = 16,
    ID_MINIMIZE_BUTTON = 15000,
    ID_FILE_OPEN_PE = 32780,
    ID_FILE_CLOSE_PE = 32781,
    ID_HELP_ABOUT = 32782,
    ID_APP_EXIT = 57665,
    ID_HELP = 57670,
};

// A control the code never addresses.
constexpr int IDC_STATIC = -1;

// The main dialog.
constexpr int IDC_TAB = 1014;
constexpr int IDC_TITLE = 1017;
constexpr int IDC_SUMMARY = 1018;

// The About box.
constexpr int IDC_ABOUT_OK = 1;
constexpr int IDC_ABOUT_LINK = 1000;

// The home page.
constexpr int IDC_HOME_PATH = 1028;
constexpr int IDC_HOME_IDENTIFIER = 1031;
constexpr int IDC_HOME_ATTRIBUTES = 1032;
constexpr int IDC_HOME_SIZE = 1033;
constexpr int IDC_HOME_CREATED = 1034;
constexpr int IDC_HOME_MODIFIED = 1035;
constexpr int IDC_HOME_ACCESSED = 1036;
constexpr int IDC_HOME_LINK_1 = 1037;
constexpr int IDC_HOME_GUIDE_LINK = 1038;
constexpr int IDC_HOME_LINK_2 = 1039;
constexpr int IDC_HOME_LINK_3 = 1040;
constexpr int IDC_HOME_OPEN = ID_FILE_OPEN_PE;    // the buttons send their id
constexpr int IDC_HOME_CLOSE = ID_FILE_CLOSE_PE;  // as a command

// The DOS header page.
constexpr int IDC_DOS_LIST = 1043;

// The PE header page.
constexpr int IDC_PE_SIGNATURE = 1044;
constexpr int IDC_PE_MACHINE = 1045;
constexpr int IDC_PE_SECTION_COUNT = 1046;
constexpr int IDC_PE_OPTIONAL_SIZE = 1047;
constexpr int IDC_PE_CHARACTERISTICS = 1048;
constexpr int IDC_PE_IMAGE_VERSION = 1049;
constexpr int IDC_PE_OS_VERSION = 1050;
constexpr int IDC_PE_LINKER_VERSION = 1051;
constexpr int IDC_PE_SUBSYSTEM_VERSION = 1052;
constexpr int IDC_PE_SUBSYSTEM = 1053;
constexpr int IDC_PE_SIZE_OF_CODE = 1055;
constexpr int IDC_PE_INITIALIZED = 1056;
constexpr int IDC_PE_UNINITIALIZED = 1057;
constexpr int IDC_PE_ENTRY_POINT = 1058;
constexpr int IDC_PE_BASE_OF_CODE = 1059;
constexpr int IDC_PE_BASE_OF_DATA = 1060;
constexpr int IDC_PE_IMAGE_BASE = 1061;
constexpr int IDC_PE_SECTION_ALIGNMENT = 1062;
constexpr int IDC_PE_FILE_ALIGNMENT = 1063;
constexpr int IDC_PE_SIZE_OF_IMAGE = 1064;
constexpr int IDC_PE_SIZE_OF_HEADERS = 1065;
constexpr int IDC_PE_DIRECTORY_LIST = 1066;

// The section table page.
constexpr int IDC_SECTION_LIST = 1067;
constexpr int IDC_SECTION_NAME = 1068;
constexpr int IDC_SECTION_VIRTUAL_SIZE = 1069;
constexpr int IDC_SECTION_VIRTUAL_ADDRESS = 1070;
constexpr int IDC_SECTION_RAW_SIZE = 1071;
constexpr int IDC_SECTION_RAW_POINTER = 1072;
constexpr int IDC_SECTION_RELOCATIONS = 1073;
constexpr int IDC_SECTION_LINENUMBERS = 1074;
constexpr int IDC_SECTION_LINENUMBER_COUNT = 1075;
constexpr int IDC_SECTION_RELOCATION_COUNT = 1076;
constexpr int IDC_SECTION_CHARACTERISTICS = 1077;

// The import table page.
constexpr int IDC_IMPORT_DLL_LIST = 1069;
constexpr int IDC_IMPORT_FUNCTION_LIST = 1070;
constexpr int IDC_IMPORT_DLL_COUNT = 1071;
constexpr int IDC_IMPORT_FORWARDER = 1072;
constexpr int IDC_IMPORT_MODULE = 1073;

// The export table page.
constexpr int IDC_EXPORT_LIST = 1073;
constexpr int IDC_EXPORT_FUNCTION_COUNT = 1074;
constexpr int IDC_EXPORT_NAME_COUNT = 1075;
constexpr int IDC_EXPORT_VERSION = 1076;
constexpr int IDC_EXPORT_BASE = 1077;
constexpr int IDC_EXPORT_INTERNAL_NAME = 1078;
constexpr int IDC_EXPORT_NOTES = 1079;
