// QexCommandLine: the named values of the command line.
#include "framework/IPhoneApp/shell/QexCommandLine.h"

QexCommandLine::QexCommandLine(char separator) : values_(0, -1), separator_(separator) {}

QexCommandLine::~QexCommandLine() = default;
