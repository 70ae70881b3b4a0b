// main.cpp - starts the Linux calculator window.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

#include "form1_window.h"
#include "usage.h"

namespace {

// Qt answers a missing X display with several lines about platform plugins
// and an abort. When Qt would use X, look for the display first and say in
// one line what to do instead.
bool XDisplayMissing() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && *platform != '\0' && std::strncmp(platform, "xcb", 3) != 0) return false;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool missing = xcb_connection_has_error(connection) != 0;
  xcb_disconnect(connection);
  return missing;
}

}  // namespace

int main(int argc, char* argv[]) {
  const PelmorWindow::CommandLine asked = PelmorWindow::ReadCommandLine(argc, argv);
  if (asked.action == PelmorWindow::CommandLine::Action::Print) {
    // Status 2 when it could not be written, as pelmor-cli answers.
    const bool written = std::fwrite(asked.text.data(), 1, asked.text.size(), stdout) == asked.text.size();
    return written && std::fflush(stdout) == 0 ? 0 : 2;
  }
  if (asked.action == PelmorWindow::CommandLine::Action::Refuse) {
    std::fputs(asked.text.c_str(), stderr);
    return 2;  // a usage error, as pelmor-cli answers one
  }
  if (XDisplayMissing()) {
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr,
                 "pelmor: no display to open the window on (DISPLAY=%s); "
                 "in a terminal use pelmor-cli instead (alone, it shows results as you "
                 "type), e.g. pelmor-cli '2*(3+4)^2'\n",
                 display != nullptr ? display : "");
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("pelmor"));
  QApplication::setDesktopFileName(QStringLiteral("pelmor"));
  Form1Window form1;
  form1.UseHistoryFile(HistoryFile::ForUser("pelmor"));
  form1.show();
  return app.exec();
}
