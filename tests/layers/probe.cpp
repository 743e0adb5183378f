// One include of a layer's own (which must build) and one against the layers' order (which
// must not): compiled by the test layers_refuse_upward_includes, never by the build.
#include PROBE_OWN
#include PROBE_FORBIDDEN
