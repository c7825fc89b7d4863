#!/bin/sh
# Runs a page's link and fails it when an entry of Asyncify's only-list
# matches no function of the link: the function it was written for would be
# left uninstrumented.
out=$("$@" 2>&1)
status=$?
[ -n "$out" ] && printf '%s\n' "$out" >&2
if printf '%s\n' "$out" | grep -Eq 'onlylist contained a non-(matching pattern|existing function name)'; then
    echo "asyncify_link.sh: a function listed for Asyncify is missing from the link" >&2
    exit 1
fi
exit $status
