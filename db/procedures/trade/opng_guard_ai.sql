CREATE OR REPLACE TRIGGER opng_guard_ai AFTER INSERT ON opng FOR EACH ROW
-- A document a program account inserts finished (anything but a new
-- document's placeholder, "LOCKED" and deleted 1) is judged as the
-- documents' guard judges a stored one as it would become
-- (_opng_guard_new): the kind's right to enter it, a closed period, and no
-- posted mark, status mark or settlement figure but by a routine that
-- opened its road to it; the refusal fails the statement, which takes its
-- rows back. After the insert, when the row stands as the triggers before
-- it completed it; an insert that meets a duplicate key and updates
-- instead (the numbers' write) meets the update's guard alone.
-- Every header a program account inserts (the placeholder, the edit
-- copy's new header, a clone) is then noted as this connection's own in
-- this server run (_opng_created): the rights check lets its creator
-- finish its save at the level that lets him enter documents.
BEGIN
  IF _sys_program_account() THEN
    IF NOT (NEW.deleted = 1 AND NEW.nrdokfin = 'LOCKED' AND NEW.nrdokmag = 'LOCKED') THEN
      CALL _opng_guard_new(NEW.GUID, NEW.rodzaj, NEW.datawystaw, NEW.datasprzed, NEW.datawplywu,
                           NEW.kancelaria_kierunek,
                           NOT (NEW.status = 0 AND NEW.status_obieg = 0 AND NEW.statusEDI = 0 AND NEW.statusEmail = 0
                                AND NEW.statusKSeF = 0 AND NEW.status_przelewu = 0 AND NEW.wyslano_przelew = 0),
                           NOT (NEW.zaksiegowana = 0 AND IFNULL(YEAR(NEW.datadekretacji), 0) < 1900),
                           NOT (NEW.CRozliczone = 0 AND NEW.CRozliczoneWal = 0 AND NEW.rozliczone = 0
                                AND IFNULL(YEAR(NEW.datarozliczenia), 0) < 1900 AND NEW.odsetki = 0 AND NEW.odsetki_kredyt = 0
                                AND NEW.wystawiono_note_ods = 0 AND NEW.Is_RO = 0));
    END IF;
    REPLACE INTO @AUTH@._opng_created (GUID, connection_id, server_run)
      VALUES (NEW.GUID, CONNECTION_ID(), IFNULL(_sys_logon_run(), 0));
  END IF;
END
