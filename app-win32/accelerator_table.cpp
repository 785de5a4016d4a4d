/*
 * Translates the program's key list entry by entry into ACCEL records and hands them to the
 * system; the caller owns the resulting handle.
 */
#include "app-win32/accelerator_table.h"

#include <iterator>

#include "res/accelerators.h"

HACCEL LoadProgramAccelerators() {
    ACCEL entries[std::size(kAcceleratorTable)];
    for (size_t i = 0; i < std::size(kAcceleratorTable); ++i) {
        const AcceleratorKey& key = kAcceleratorTable[i];
        // FVIRTKEY makes key a virtual-key code, so Caps Lock does not affect the match.
        entries[i].fVirt = static_cast<BYTE>(FVIRTKEY | FNOINVERT | (key.control ? FCONTROL : 0) | (key.alt ? FALT : 0));
        entries[i].key = static_cast<WORD>(key.key);
        entries[i].cmd = static_cast<WORD>(key.command);
    }
    return CreateAcceleratorTableW(entries, static_cast<int>(std::size(entries)));
}
