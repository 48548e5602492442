// Every test of the game runs in a game of its own: a fresh root (with no battle yet) is made before each test and
// dropped after it, so no test sees the state another left behind.
#include <gtest/gtest.h>

#include <memory>

#include "game/data/GameRoot.h"

namespace {

class FreshRootPerTest : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override { root_ = std::make_unique<Tarvel::GameRoot>(); }
    void OnTestEnd(const testing::TestInfo&) override { root_.reset(); }

private:
    std::unique_ptr<Tarvel::GameRoot> root_;
};

const bool installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshRootPerTest);
    return true;
}();

}  // namespace
