-- Since when the station of a session is locked for want of input (its
-- idle lock); NULL while it is in use. Written by _sessions_APP
-- 'rec.Do_Info' only.
ALTER TABLE @AUTH@._db_logons ADD COLUMN IF NOT EXISTS asleep_since DATETIME NULL AFTER last_seen;
