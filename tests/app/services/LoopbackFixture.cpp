// The net tests' loopback TLS fixture (certificates, servers, main-loop driving), compiled into
// this test program too, so that both programs share one copy of it.
#include "tests/platform/net/LoopbackFixture.cpp"
