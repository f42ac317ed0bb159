#pragma once
// The scratch folder every test process runs in as its home (TestMain.cpp), named in the
// environment so that a death test's child and the tests themselves can find it.

inline constexpr char kTestHomeVariable[] = "RINGLEAPER_TEST_HOME";
