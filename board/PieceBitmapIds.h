#pragma once
// The two coin pictures the board paints with; the application's resource script embeds them
// under these numbers.

#define IDB_PIECE 131
#define IDB_PIECE_MASK 132
