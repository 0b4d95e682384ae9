# Build settings: values the code reads from generated/BuildSettings.h and never spells itself.
# Override any of them at configure time, e.g. -DSLOTS_SAVE_FILE_KEY=...

set(SLOTS_SAVE_FILE_KEY "VantorelPlayerSaves" CACHE STRING
    "Cipher key of the save file (19 ASCII letters)")
set(SLOTS_CONFIG_ARCHIVE_KEY "VantorelSlotMachinesConfigs" CACHE STRING
    "Cipher key of the configuration archive GameCfg.bin (27 ASCII letters)")
option(SLOTS_TEXTURE_ENCRYPTION "Ship atlas textures enciphered with the texture key" ON)
set(SLOTS_TEXTURE_KEY_1 "0x5a17c0de" CACHE STRING "Texture key, first 32-bit part")
set(SLOTS_TEXTURE_KEY_2 "0x9b3e2f41" CACHE STRING "Texture key, second 32-bit part")
set(SLOTS_TEXTURE_KEY_3 "0x1d6a8c73" CACHE STRING "Texture key, third 32-bit part")
set(SLOTS_TEXTURE_KEY_4 "0xe42b905f" CACHE STRING "Texture key, fourth 32-bit part")
set(SLOTS_TIME_SERVER_1 "http://127.0.0.1:18081" CACHE STRING "First time server (plain HTTP)")
set(SLOTS_TIME_SERVER_2 "http://127.0.0.1:18082" CACHE STRING "Second time server (plain HTTP)")
# A server answer before this moment (seconds since 1970, UTC) is taken as a wrong answer; set it
# near the release date. 1735689600 is 2025-01-01 00:00:00 UTC.
set(SLOTS_EARLIEST_SERVER_TIME "1735689600" CACHE STRING "Earliest time stamp a time server may answer")
set(SLOTS_SUPPORT_MAIL "support@vantorel.games" CACHE STRING "Address of the support mail")
set(SLOTS_APP_VERSION "1.0.0" CACHE STRING "Version the host reports for the app")
set(SLOTS_APP_NAME "Vantorel Slots" CACHE STRING "Name the host reports for the app")
# Ad unit identifiers the host asks the game for; the defaults are the ad network's public test
# units, so a build never shows live ads unless told to.
set(SLOTS_ADMOB_BANNER_ID "ca-app-pub-3940256099942544/6300978111" CACHE STRING "Default banner ad unit id")
set(SLOTS_ADMOB_INTERSTITIAL_ID "ca-app-pub-3940256099942544/1033173712" CACHE STRING
    "Default interstitial ad unit id")

foreach(pair "SLOTS_SAVE_FILE_KEY;19" "SLOTS_CONFIG_ARCHIVE_KEY;27")
  list(GET pair 0 var)
  list(GET pair 1 len)
  string(LENGTH "${${var}}" actual)
  if(NOT actual EQUAL len OR NOT "${${var}}" MATCHES "^[A-Za-z]+$")
    message(FATAL_ERROR "${var} must be ${len} ASCII letters, got '${${var}}'")
  endif()
endforeach()

if(SLOTS_TEXTURE_ENCRYPTION)
  set(SLOTS_TEXTURE_ENCRYPTION_VALUE true)
else()
  set(SLOTS_TEXTURE_ENCRYPTION_VALUE false)
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in ${PROJECT_BINARY_DIR}/generated/BuildSettings.h @ONLY)
