#pragma once

#include <QString>

// This computer's name for what belongs to one running copy of the program (the lock, the
// recovery journals): a program folder kept in step by a sync tool between two computers
// carries the other one's too, which this copy neither obeys, offers nor deletes. The
// system's machine id, as 32 hexadecimal digits; from the host name when there is none.
QString idMacchina();
