-- The number of members of each group other than the group itself, as the
-- persons register shows it beside a group: counted in the memberships'
-- index of the group in the logon schema; a statement asking for one
-- group's count (the register asks in a group's row) has the server count
-- that group only.
-- Read through the view grupy_osob, the memberships (every person is a
-- member of itself and of "ALL") were first copied whole into a temporary
-- table and grouped there. Materialised, as the other views of the logon
-- schema, so that a locking read through it locks no membership.
CREATE OR REPLACE ALGORITHM=TEMPTABLE SQL SECURITY DEFINER VIEW grupy_osob_liczebnosc AS
  SELECT grupaGUID, COUNT(*) AS ile FROM @AUTH@.grupy_osob WHERE osobaGUID <> grupaGUID GROUP BY grupaGUID;
