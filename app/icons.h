// Icons of the program's resources, looked up by resource id.
#pragma once

#include <QIcon>

// Every size of icon id that the resources hold (":/icons/<id>/<size>.png");
// an empty icon when there is none, and the caller goes without.
QIcon LoadAppIcon(int id);
