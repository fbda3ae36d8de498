-- The group "ALL" every person belongs to, member of itself; the persons
-- table logs its deletions for the browse's refresh of changed rows.
INSERT INTO osoby (GUID, idnuser, rodzaj, Nazwisko, NazwiskoImie)
  SELECT 'ALL', 'ALL', 0, 'Wszyscy', 'Grupa Wszyscy' FROM DUAL
   WHERE NOT EXISTS (SELECT 1 FROM osoby WHERE GUID = 'ALL');
INSERT IGNORE INTO @AUTH@.grupy_osob (osobaGUID, grupaGUID) VALUES ('ALL', 'ALL');
INSERT IGNORE INTO @AUTH@.grupy_osob (osobaGUID, grupaGUID)
  SELECT GUID, GUID FROM osoby WHERE GUID <> '';
INSERT IGNORE INTO @AUTH@.grupy_osob (osobaGUID, grupaGUID)
  SELECT GUID, 'ALL' FROM osoby WHERE GUID <> '' AND rodzaj <> 0;
CALL _sys_log_deletions('osoby', 'GUID');
