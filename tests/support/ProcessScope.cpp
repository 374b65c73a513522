#include "ProcessScope.h"

#include "ProcessTree.h"

namespace {

// Time for a program to end on its own before it is killed.
constexpr int EndGraceMs = 3'000;

} // namespace

ProcessScope::ProcessScope()
{
    // Helpers whose parent ends first come to this process instead of
    // leaving the tree, and so are still ended.
    ProcessTree::adoptOrphans();
    m_before = ProcessTree::descendants();
}

ProcessScope::~ProcessScope()
{
    ProcessTree::endAllBut(m_before, EndGraceMs);
}
