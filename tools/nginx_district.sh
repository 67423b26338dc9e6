#!/usr/bin/env bash
# Prepares deploy/nginx.conf, as shipped, to run on loopback for the district test and
# bench: only the listening port and the servers' ports change, and nginx's own files go
# to FOLDER. Writes FOLDER/tamreen.conf (the shipped file with those ports) and
# FOLDER/nginx.conf (the main file that includes it, as /etc/nginx/nginx.conf does);
# start nginx with:  nginx -p FOLDER -c FOLDER/nginx.conf -e FOLDER/nginx-error.log
#
#   tools/nginx_district.sh FOLDER LISTEN_PORT SERVER_PORT...
# NGINX_WORKERS sets worker_processes (default 2).
set -euo pipefail

if (($# < 3)); then
  echo "usage: $0 FOLDER LISTEN_PORT SERVER_PORT..." >&2
  exit 2
fi
folder=$1 listen=$2
shift 2
site="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/deploy/nginx.conf"
mkdir -p "$folder/temp"

# The shipped file lists its servers as "server 127.0.0.1:PORT ...;" and listens with
# "listen 80;": exactly as many servers as ports given, one listen line.
awk -v listen="$listen" -v ports="$*" '
  BEGIN { n = split(ports, port, " ") }
  /^[[:space:]]*listen[[:space:]]+80;/ { sub(/80;/, "127.0.0.1:" listen ";"); listens++ }
  /^[[:space:]]*server[[:space:]]+127\.0\.0\.1:[0-9]+[[:space:];]/ {
    if (++servers <= n) sub(/127\.0\.0\.1:[0-9]+/, "127.0.0.1:" port[servers])
  }
  { print }
  END {
    if (listens != 1) { print "deploy/nginx.conf: expected one \"listen 80;\", found " listens + 0 > "/dev/stderr"; exit 1 }
    if (servers != n) { print "deploy/nginx.conf lists " servers + 0 " servers, " n " ports were given" > "/dev/stderr"; exit 1 }
  }' "$site" >"$folder/tamreen.conf"

{
  # As root nginx would hand its workers to "nobody", who may not enter FOLDER.
  [[ $(id -u) == 0 ]] && echo "user root;"
  cat <<CONF
worker_processes ${NGINX_WORKERS:-2};
daemon off;
pid $folder/nginx.pid;
error_log $folder/nginx-error.log warn;
events { worker_connections 4096; }
http {
  access_log off;
  client_body_temp_path $folder/temp/body;
  proxy_temp_path $folder/temp/proxy;
  fastcgi_temp_path $folder/temp/fastcgi;
  uwsgi_temp_path $folder/temp/uwsgi;
  scgi_temp_path $folder/temp/scgi;
  include $folder/tamreen.conf;
}
CONF
} >"$folder/nginx.conf"
