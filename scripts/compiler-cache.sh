# Sourced by run.sh, test.sh and .ci/run from the clone's top: the compiler cache lives outside the clone
# (an existing CCACHE_DIR is kept), so that a build after an earlier one on the same machine, from this clone
# or a clean one elsewhere below the same parent, compiles only what changed. Paths below the base folder
# are hashed relative to the build folder, and the build folder's own path not at all.
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/folivex/ccache}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$PWD")}
export CCACHE_NOHASHDIR=1
