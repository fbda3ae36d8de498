-- Each person's e-mail addresses as the persons register shows them: the
-- addresses of the person's contacts of medium 3 joined with "," in the
-- order the contacts were added (by idn), cut at 250 characters; NULL
-- without one. The server keeps it (_osoby_maile_refresh, called by the
-- contacts' and the persons' triggers) so that the register reads it with
-- the person's row instead of grouping the person's contacts for every row
-- it reads. The program's role reaches it only through the register's view
-- osoby_rejestr, which it only reads (_sys_program_grants); a new person or
-- a changed GUID takes it from the contacts (osoby_maile_bi, osoby_maile_bu).
-- Its change leaves the person's change time as it stands
-- (db/seed/0990_change_times.sql).
ALTER TABLE osoby ADD COLUMN IF NOT EXISTS maile VARCHAR(250) NULL DEFAULT NULL;

-- What the lists' routines read and write, as narrow views in the logon
-- schema (where no temporary table of a session stands in): the server
-- expands a view column by column each time a statement opens it, and the
-- views of every column of osoby and kontakty cost a contact's write more
-- than its own row.
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.osoby_maile AS
  SELECT idn, GUID, maile, aLocaltime FROM @DB@.osoby;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.kontakty_maile AS
  SELECT idn, osobaGUID, typ_medium, adres FROM @DB@.kontakty;

-- Made right on every load: an upgrade fills it, and a list a load before
-- its triggers left behind is mended. Only differing rows are written. The
-- first 251 addresses hold a list's first 250 characters (each gives at
-- least its comma), so the contacts that name no person (the
-- counterparties' own, any number of them) are never cut by GROUP_CONCAT's
-- length, which a data-changing statement refuses.
SET @tarnik_osoby_maile_gcl := @@SESSION.group_concat_max_len;
SET SESSION group_concat_max_len = 1048576;
UPDATE osoby O
  LEFT JOIN (SELECT k.osobaGUID, LEFT(GROUP_CONCAT(k.adres ORDER BY k.idn LIMIT 251), 250) AS maile
               FROM kontakty k WHERE k.typ_medium = 3 GROUP BY k.osobaGUID) M ON M.osobaGUID = O.GUID
   SET O.maile = M.maile, O.aLocaltime = O.aLocaltime
 WHERE NOT (BINARY O.maile <=> BINARY M.maile);
SET SESSION group_concat_max_len = @tarnik_osoby_maile_gcl;
SET @tarnik_osoby_maile_gcl := NULL;
