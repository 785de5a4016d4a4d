// The page catalog: the one description of each of the six pages (tab,
// caption, template, fill, lists and their columns, master list and its
// details), in tab order. The document, both front ends, the dumper and
// the tests read it; nothing repeats it.
#pragma once

#include "document/page_table.h"

PageCatalogView PageCatalog();
