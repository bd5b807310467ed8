# The PostgreSQL engine and the throwaway cluster its tests and the load benchmark run on.
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)
target_link_libraries(korvalis_server_core PUBLIC PkgConfig::LIBPQ)

# test_server builds tests/support itself; the benchmark takes the cluster from here.
add_library(korvalis_test_postgres STATIC tests/support/ChildProcess.cpp tests/support/PostgresCluster.cpp
  tests/support/ServerProcess.cpp tests/support/GameClient.cpp)
target_include_directories(korvalis_test_postgres PUBLIC tests)
target_link_libraries(korvalis_test_postgres PUBLIC PkgConfig::LIBPQ PkgConfig::CURL)
