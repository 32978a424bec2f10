#pragma once
#include <memory>

class QCoreApplication;

// The Qt application kelmctl runs in: a plain core one, or for the configuration sheet a
// GUI one on the offscreen platform (laying out text needs fonts); no display either way.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv);
