# Builds the shipped word list dictionary.txt: the soil and rock terms first, then the words of
# an English word list, one word a line in lower case, each line ended with CR LF, every word
# once. The order matters: where two suggestions agree equally with a misspelt word, the earlier
# one is preselected, so the field's own terms come first.
#
#   cmake -DTERMS=<terms> -DENGLISH=<word list> -DOUT=<dictionary.txt> -P merge_words.cmake
foreach(var TERMS ENGLISH OUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "merge_words.cmake: ${var} is not given")
    endif()
endforeach()

set(words "")
foreach(source "${TERMS}" "${ENGLISH}")
    file(READ "${source}" text)
    # Lower case first: the lookup compares the lower-cased word, so a capital in the list
    # (a name such as "Houston") would never be accepted.
    string(TOLOWER "${text}" text)
    string(REPLACE "\r" "" text "${text}")
    # A CMake list cannot hold a word with ";" or a bracket; a word list has none to lose.
    string(REGEX REPLACE "[][;\\]" "" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    list(APPEND words ${lines})
endforeach()
list(REMOVE_ITEM words "")
list(REMOVE_DUPLICATES words)
list(JOIN words "\r\n" joined)
file(WRITE "${OUT}.part" "${joined}\r\n")
file(RENAME "${OUT}.part" "${OUT}")
