# Tests of the screen libraries (the scenes, the designer screens):
#
#   slots_add_screen_test(NAME name SOURCES a.cpp ... LIBS lib ... [LABELS unit|integration] [ENV K=V ...])
#
# A screen test runs headless on the real director with the generated art (tests/scenes/
# ScreenTest.h). The sanitizer build draws no art, so there the screens use the development
# build's, which CI makes first.
if(TARGET slots_art)
  set(SLOTS_SCENES_ART_DIR ${SLOTS_RESOURCE_DIR})
else()
  set(SLOTS_SCENES_ART_DIR ${PROJECT_SOURCE_DIR}/build/dev/resources)
endif()

function(slots_add_screen_test)
  cmake_parse_arguments(S "" "NAME" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  if(NOT S_LABELS)
    set(S_LABELS unit)
  endif()
  slots_add_test(NAME ${S_NAME} SOURCES ${S_SOURCES} ${PROJECT_SOURCE_DIR}/tests/scenes/RecordingGameLayer.cpp
    LIBS ${S_LIBS} slots_scenes_common slots_model_test_env LABELS ${S_LABELS} ENV ${S_ENV})
  target_compile_definitions(${S_NAME} PRIVATE SLOTS_RESOURCE_DIR="${SLOTS_SCENES_ART_DIR}")
  if(TARGET slots_art)
    add_dependencies(${S_NAME} slots_art)
  endif()
endfunction()

