// Qt's own texts (the Open dialog's labels and buttons, the message
// boxes' buttons, the context menus of the edits) in Simplified Chinese,
// the language of everything else the program shows.
#pragma once

// Installs Qt's Simplified Chinese translation in the running
// application, once. False when no translation could be loaded (the
// package that ships it is missing); Qt's texts then stay English.
bool InstallQtTranslation();
