# expect_same(<a> <b>): stops the script unless the two files hold the same bytes. Compared in this
# process, by size and SHA-256: a script that checks hundreds of files would otherwise start a process
# for each, and on a full machine those starts took most of its time.
function(expect_same a b)
  file(SIZE ${a} size_a)
  file(SIZE ${b} size_b)
  if(size_a EQUAL size_b)
    file(SHA256 ${a} hash_a)
    file(SHA256 ${b} hash_b)
  endif()
  if(NOT size_a EQUAL size_b OR NOT hash_a STREQUAL hash_b)
    message(FATAL_ERROR "${a} and ${b} differ")
  endif()
endfunction()
