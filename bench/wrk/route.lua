-- One route of korvalis-server for wrk, over keep-alive connections: the players of
-- BENCH_PLAYERS (a Lua file scripts/bench-server writes) take turns. The statuses are
-- counted by kind, so a 503 past the password queue tells apart from a failure. A 503
-- holds the thread's next request back for its Retry-After, as the game does (it shows
-- "busy, try again" and sends nothing until the player does).
local players = dofile(os.getenv("BENCH_PLAYERS"))
local base = "/v1/titles/korvalis/"
local route, turn, stamp = nil, 0, 0
counts = {}  -- a global: done() reads each thread's
local threads = {}

function setup(thread)
  thread:set("id", #threads)
  table.insert(threads, thread)
end

function init(args)
  route = args[1]
  turn = id * 7
  stamp = os.time()  -- each run registers e-mails of its own
  counts = {}
end

local function json(t)
  local parts = {}
  for k, v in pairs(t) do
    local value = type(v) == "string" and ('"' .. v .. '"') or tostring(v)
    table.insert(parts, '"' .. k .. '":' .. value)
  end
  return "{" .. table.concat(parts, ",") .. "}"
end

local record = string.rep("7|", 43)

function request()
  turn = turn + 1
  local p = players[(turn % #players) + 1]
  local headers = {["Content-Type"] = "application/json", ["Authorization"] = "Bearer " .. p.ticket}
  if route == "upload" then
    return wrk.format("POST", base .. "data/update", headers, '{"Data":{"Datos":"' .. record .. turn .. '"}}')
  elseif route == "statistics" then
    return wrk.format("POST", base .. "statistics/update", headers,
                      '{"Statistics":[{"StatisticName":"DivOduzira","Value":' .. (turn % 50) .. '}]}')
  elseif route == "top10" then
    return wrk.format("POST", base .. "leaderboard", headers,
                      '{"StatisticName":"DivOduzira","StartPosition":0,"MaxResultsCount":10}')
  elseif route == "around9" then
    return wrk.format("POST", base .. "leaderboard/around", headers,
                      '{"StatisticName":"DivOduzira","MaxResultsCount":9}')
  elseif route == "token-login" then
    return wrk.format("POST", base .. "login", {["Content-Type"] = "application/json"},
                      json({Email = p.email, DeviceToken = p.device}))
  elseif route == "password-login" then
    return wrk.format("POST", base .. "login", {["Content-Type"] = "application/json"},
                      json({Email = p.email, Password = p.password}))
  elseif route == "register" then
    return wrk.format("POST", base .. "register", {["Content-Type"] = "application/json"},
                      json({Email = "new" .. stamp .. "-" .. id .. "-" .. turn .. "@example.com", Password = "bench-secret"}))
  end
  error("unknown route " .. tostring(route))
end

local held = 0  -- requests to hold back

function delay()
  if held == 0 then return 0 end
  held = held - 1
  return 2000
end

function response(status, headers, body)
  counts[status] = (counts[status] or 0) + 1
  if status == 503 then held = held + 1 end
end

function done(summary, latency, requests)
  local all = {}
  for _, thread in ipairs(threads) do
    local c = thread:get("counts")
    for status, n in pairs(c) do all[status] = (all[status] or 0) + n end
  end
  local parts = {}
  for status, n in pairs(all) do table.insert(parts, status .. "=" .. n) end
  io.write("STATUSES " .. table.concat(parts, " ") .. "\n")
  io.write(string.format("LATENCY p50=%.3f p99=%.3f max=%.3f\n", latency:percentile(50) / 1000,
                         latency:percentile(99) / 1000, latency.max / 1000))
end
