#pragma once

// Keeps memory freed after loading a large file in the process for the next
// load, rather than handing it back to the system and faulting it in again.
void keepFreedMemory();

// Hands memory freed after a large one-off job (an import) back to the system.
void giveBackFreedMemory();
