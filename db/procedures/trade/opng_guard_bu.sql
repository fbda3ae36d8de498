CREATE OR REPLACE TRIGGER opng_guard_bu BEFORE UPDATE ON opng FOR EACH ROW
-- What the program's accounts (a session's or a station's) may not change
-- in a stored document whatever statement they send, the checks the
-- windows make kept by the server:
--  - what a document holds (kind, numbers, dates, counterparty and payer,
--    warehouses, currency, amounts and the VAT table, deletion) of a closed
--    period or a posted document, as _opng_guard_check rules, judged on the
--    document as it stands and as it would become; a new document's
--    placeholder ("LOCKED", deleted 1) is not yet a document;
--  - the posted mark is taken back only from a document with no ledger
--    lines (zapisy) left;
--  - the editing lock (LockFlag) of a document held by another session
--    that is still open stays: it is cleared by "Odblokuj dokument"
--    (opng_odblokuj, by the right, logged); who set each lock is noted in
--    _opng_locks when it is set.
-- The owners' accounts (_sys_program_account() false) are not held.
BEGIN
  DECLARE v_owner_session BIGINT DEFAULT NULL;
  DECLARE v_owner_connection BIGINT UNSIGNED DEFAULT NULL;
  DECLARE v_owner_run BIGINT DEFAULT NULL;
  DECLARE v_owner_at DATETIME DEFAULT NULL;
  DECLARE v_session BIGINT DEFAULT NULL;
  DECLARE v_stands INT DEFAULT 0;
  DECLARE v_none INT DEFAULT 0;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_none = 1;
  IF _sys_program_account() THEN
    IF NOT (NEW.rodzaj <=> OLD.rodzaj AND NEW.nrdokfin <=> OLD.nrdokfin AND NEW.nrdokmag <=> OLD.nrdokmag
            AND NEW.nrwewn <=> OLD.nrwewn AND NEW.datawystaw <=> OLD.datawystaw
            AND NEW.datasprzed <=> OLD.datasprzed AND NEW.datawplywu <=> OLD.datawplywu
            AND NEW.kontrGUID <=> OLD.kontrGUID AND NEW.platnikGUID <=> OLD.platnikGUID
            AND NEW.zmagazynu <=> OLD.zmagazynu AND NEW.domagazynu <=> OLD.domagazynu
            AND NEW.waluta <=> OLD.waluta AND NEW.kurs <=> OLD.kurs
            AND NEW.netto <=> OLD.netto AND NEW.vat <=> OLD.vat AND NEW.brutto <=> OLD.brutto
            AND NEW.nettowal <=> OLD.nettowal AND NEW.vatWal <=> OLD.vatWal AND NEW.BruttoWal <=> OLD.BruttoWal
            AND NEW.bezodliczen <=> OLD.bezodliczen AND NEW.deleted <=> OLD.deleted
            AND NEW.tabwartnetto1 <=> OLD.tabwartnetto1 AND NEW.tabwartnetto2 <=> OLD.tabwartnetto2 AND NEW.tabwartnetto3 <=> OLD.tabwartnetto3
            AND NEW.tabwartnetto4 <=> OLD.tabwartnetto4 AND NEW.tabwartnetto5 <=> OLD.tabwartnetto5 AND NEW.tabwartnetto6 <=> OLD.tabwartnetto6
            AND NEW.tabwartnetto7 <=> OLD.tabwartnetto7 AND NEW.tabwartnetto8 <=> OLD.tabwartnetto8 AND NEW.tabwartnetto9 <=> OLD.tabwartnetto9
            AND NEW.tabwartnetto10 <=> OLD.tabwartnetto10 AND NEW.tabwartnetto11 <=> OLD.tabwartnetto11 AND NEW.tabwartnetto12 <=> OLD.tabwartnetto12
            AND NEW.tabwartnetto13 <=> OLD.tabwartnetto13 AND NEW.tabwartnetto14 <=> OLD.tabwartnetto14 AND NEW.tabwartvat1 <=> OLD.tabwartvat1
            AND NEW.tabwartvat2 <=> OLD.tabwartvat2 AND NEW.tabwartvat3 <=> OLD.tabwartvat3 AND NEW.tabwartvat4 <=> OLD.tabwartvat4
            AND NEW.tabwartvat5 <=> OLD.tabwartvat5 AND NEW.tabwartvat6 <=> OLD.tabwartvat6 AND NEW.tabwartvat7 <=> OLD.tabwartvat7
            AND NEW.tabwartvat8 <=> OLD.tabwartvat8 AND NEW.tabwartvat9 <=> OLD.tabwartvat9 AND NEW.tabwartvat10 <=> OLD.tabwartvat10
            AND NEW.tabwartvat11 <=> OLD.tabwartvat11 AND NEW.tabwartvat12 <=> OLD.tabwartvat12 AND NEW.tabwartbrutto1 <=> OLD.tabwartbrutto1
            AND NEW.tabwartbrutto2 <=> OLD.tabwartbrutto2 AND NEW.tabwartbrutto3 <=> OLD.tabwartbrutto3 AND NEW.tabwartbrutto4 <=> OLD.tabwartbrutto4
            AND NEW.tabwartbrutto5 <=> OLD.tabwartbrutto5 AND NEW.tabwartbrutto6 <=> OLD.tabwartbrutto6 AND NEW.tabwartbrutto7 <=> OLD.tabwartbrutto7
            AND NEW.tabwartbrutto8 <=> OLD.tabwartbrutto8 AND NEW.tabwartbrutto9 <=> OLD.tabwartbrutto9 AND NEW.tabwartbrutto10 <=> OLD.tabwartbrutto10
            AND NEW.tabwartbrutto11 <=> OLD.tabwartbrutto11 AND NEW.tabwartbrutto12 <=> OLD.tabwartbrutto12 AND NEW.tabwartbrutto13 <=> OLD.tabwartbrutto13
            AND NEW.tabwartbrutto14 <=> OLD.tabwartbrutto14) THEN
      -- The document as it stands is judged with its posted mark, as it
      -- would become without: where its kind, dates and direction stay,
      -- both come to the same closed-period question, whose answer the
      -- first already holds (a change of its numbers or amounts asks once).
      SET v_stands = NOT (OLD.deleted = 1 AND OLD.nrdokfin = 'LOCKED' AND OLD.nrdokmag = 'LOCKED');
      IF v_stands THEN
        CALL _opng_guard_check(OLD.zaksiegowana, OLD.rodzaj, OLD.datawystaw, OLD.datasprzed, OLD.datawplywu,
                               OLD.kancelaria_kierunek);
      END IF;
      IF NOT (NEW.deleted = 1 AND NEW.nrdokfin = 'LOCKED' AND NEW.nrdokmag = 'LOCKED')
         AND NOT (v_stands AND NEW.rodzaj <=> OLD.rodzaj AND NEW.datawystaw <=> OLD.datawystaw
                  AND NEW.datasprzed <=> OLD.datasprzed AND NEW.datawplywu <=> OLD.datawplywu
                  AND NEW.kancelaria_kierunek <=> OLD.kancelaria_kierunek) THEN
        CALL _opng_guard_check(0, NEW.rodzaj, NEW.datawystaw, NEW.datasprzed, NEW.datawplywu,
                               NEW.kancelaria_kierunek);
      END IF;
    END IF;
    IF OLD.zaksiegowana <> 0 AND NEW.zaksiegowana = 0
       AND EXISTS (SELECT 1 FROM @AUTH@.zapisy WHERE idnoper = OLD.GUID) THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'Dokument ma zapisy księgowe: znacznika zadekretowania nie można zdjąć.';
    END IF;
  END IF;
  IF NOT (NEW.LockFlag <=> OLD.LockFlag) THEN
    -- The holder is read by the lock row's key only while a lock stands,
    -- and who this session is only when another connection holds it:
    -- reads in a trigger lock what they read, so a save that clears its
    -- own lock reads nothing but its own document's row.
    IF IFNULL(YEAR(OLD.LockFlag), 0) > 0 AND _sys_program_account() THEN
      SELECT session_idn, connection_id, server_run, locked_at
        INTO v_owner_session, v_owner_connection, v_owner_run, v_owner_at
        FROM @AUTH@._opng_locks WHERE GUID = OLD.GUID;
      IF v_owner_connection IS NOT NULL AND v_owner_connection <> CONNECTION_ID() THEN
        SET v_session = _ng_e_session();
        IF NOT (v_owner_session IS NOT NULL AND v_owner_session <=> v_session)
           AND _opng_placeholder_alive(v_owner_session, v_owner_connection, v_owner_run, v_owner_at) THEN
          SIGNAL SQLSTATE '45000'
            SET MESSAGE_TEXT = 'Dokument jest zablokowany przez innego użytkownika: blokadę zdejmuje "Odblokuj dokument".';
        END IF;
      END IF;
    END IF;
    -- A lock taken notes its holder; a lock cleared leaves the note, which
    -- counts only while a lock stands and is replaced by the next one, so
    -- clearing writes nothing and no statement deletes a missing row (in a
    -- session's REPEATABLE READ that would hold the gap where another
    -- station notes its lock).
    IF IFNULL(YEAR(NEW.LockFlag), 0) > 0 THEN
      REPLACE INTO @AUTH@._opng_locks (GUID, session_idn, connection_id, server_run, locked_at)
        VALUES (NEW.GUID, IFNULL(v_session, _ng_e_session()), CONNECTION_ID(),
                IFNULL((SELECT run_key FROM @AUTH@._server_run WHERE id = 1), 0), _sys_now());
    END IF;
  END IF;
END
