#pragma once

class QString;

// A desktop notification with Velmora's icon, through the session's notification
// service. Where no service runs nothing happens and nothing is reported.
void notificaDesktop(const QString& titolo, const QString& testo);
