# Cases the web build's tests leave out, by test program: each needs what the page's file
# system or threads do not have (another process, a FIFO, owners and modes, a directory
# removed under the process, the system's own converter, hundreds of thread stacks, a
# thread that starts at once). They run in every desktop build.
set(RINGLEAPER_WEB_SKIPPED_platform_core_tests
  Cp932.EveryCharacterDecodesAsTheSystemConverterSays
  Thread.UnwaitedThreadsAreNeverLeftJoinable
  CurrentDirectory.*
  ProfileCrash.*
  ProfileWrite.PipeNamedLikeTheFileNeitherHangsNorIsReplaced
  ProfileWrite.ReplacedFileKeepsItsModeAndOwner)
set(RINGLEAPER_WEB_SKIPPED_settings_tests
  ProgressCopiesTest.*
  HeldFileTest.*
  ProgressTest.VanishedCurrentDirectoryLoadsZeroAndWritesNothing)
# The wasm file system under node is the process's memory: no user, no home to keep out of.
set(RINGLEAPER_WEB_SKIPPED_test_support_tests TestHome.*)
set(RINGLEAPER_WEB_SKIPPED_board_tests PieceBoardThreads.CountsNeverSeeAHalfMadeJump)

# The gtest filter that leaves a program's skipped cases out, into <var> ("" for none).
function(ringleaper_web_test_filter name var)
  set(filter "")
  if(DEFINED RINGLEAPER_WEB_SKIPPED_${name})
    list(JOIN RINGLEAPER_WEB_SKIPPED_${name} ":" skipped)
    set(filter "-${skipped}")
  endif()
  set(${var} "${filter}" PARENT_SCOPE)
endfunction()
