-- Uploads as the program sends them, each a new verdict, one student per thread.
--   wrk -tN -cN ... -s verdicts.lua URL -- MODE SKILL PASSWORD PREFIX
-- MODE "attempt": each upload carries a new attempt id, an exercise and entries.
-- MODE "plain":   no attempt; co0 is the count the thread's uploads have stored so
--                 far plus one (one connection per thread, so each is sent after the
--                 answer to the one before; wrk may build a request it never sends).
-- Prints one JSON line at the end, with the uploads not answered "OK".
local threads, counter = {}, 0

function setup(thread)
  counter = counter + 1
  thread:set("id", counter)
  table.insert(threads, thread)
end

local mode, skill, password, name, n
refused = 0 -- global: done() reads it from each thread
local stored = 0
function init(args)
  mode, skill, password = args[1], tonumber(args[2]), args[3]
  name = string.format("%s%06d", args[4], id)
  n, refused = 0, 0
end

function request()
  n = n + 1
  local path = string.format("/mx/up%d.php?&username=%s&password=%s&st_na=%s&co0=%d", skill, name, password, name,
                             stored + 1)
  if mode == "attempt" then
    path = path .. string.format("&aid=%08x%08x%016x&ex=%s&en=%s&sol=0", id, skill, n,
                                 "%D9%83%D8%B3%D8%B1%203%2F4%20%2B%201%2F4", "4%0A4")
  end
  return wrk.format("GET", path)
end

function response(status, headers, body)
  if body == "OK" then stored = stored + 1 else refused = refused + 1 end
end

function done(summary, latency, _)
  local bad = 0
  for _, t in ipairs(threads) do bad = bad + (t:get("refused") or 0) end
  local e = summary.errors
  io.write(string.format(
    '{"requests": %d, "duration_us": %d, "rps": %.1f, "p50_us": %d, "p90_us": %d, "p99_us": %d, ' ..
    '"max_us": %d, "mean_us": %.1f, "not_ok": %d, "errors": {"connect": %d, "read": %d, "write": %d, "status": %d, "timeout": %d}}\n',
    summary.requests, summary.duration, summary.requests / (summary.duration / 1e6),
    latency:percentile(50), latency:percentile(90), latency:percentile(99), latency.max, latency.mean, bad,
    e.connect, e.read, e.write, e.status, e.timeout))
end
