-- Sends GET requests for the paths listed in a file (one a line), each thread
-- starting at its own place and going round; prints one JSON line at the end.
-- "{aid}" in a path becomes a new attempt id at every request (an upload that is a
-- new verdict each time, as the program sends it).
--   wrk ... -s paths.lua URL -- PATHS_FILE
local paths, requests, index = {}, {}, 1
local threads, counter = {}, 0
local fresh, sent = false, 0

function setup(thread)
  counter = counter + 1
  thread:set("id", counter)
  table.insert(threads, thread)
end

function init(args)
  for line in io.lines(args[1]) do
    if #line > 0 then table.insert(paths, line) end
  end
  for i, p in ipairs(paths) do
    requests[i] = wrk.format("GET", p)
    if p:find("{aid}", 1, true) then fresh = true end
  end
  index = ((id or 1) * 7919) % #requests + 1
end

function request()
  local r = requests[index]
  if fresh then
    sent = sent + 1
    r = wrk.format("GET", (paths[index]:gsub("{aid}", string.format("%08x%024x", id or 0, sent))))
  end
  index = index % #requests + 1
  return r
end

function done(summary, latency, _)
  local e = summary.errors
  io.write(string.format(
    '{"requests": %d, "duration_us": %d, "rps": %.1f, "p50_us": %d, "p90_us": %d, "p99_us": %d, ' ..
    '"max_us": %d, "mean_us": %.1f, "errors": {"connect": %d, "read": %d, "write": %d, "status": %d, "timeout": %d}}\n',
    summary.requests, summary.duration, summary.requests / (summary.duration / 1e6),
    latency:percentile(50), latency:percentile(90), latency:percentile(99), latency.max, latency.mean,
    e.connect, e.read, e.write, e.status, e.timeout))
end
