CREATE OR REPLACE PROCEDURE opng_rozlicz_zaliczke(IN p_guid VARCHAR(38), IN p_odbiorca VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The settlement of an advance document (ZP, ZT: kinds 5, 6, 23, 24) for
  -- its recipient p_odbiorca (a counterparty): a settlement document of
  -- kind 44 for the recipient with the advance's amount, and one of kind
  -- 56 for the advance's counterparty with the amount as paid and the text
  -- "Rozliczenie zaliczki <recipient's name>"; both with the advance's
  -- dates and numbers; the advance is marked (Is_RO 1). Refused, with the
  -- program's messages, for another kind, an advance already settled for
  -- its recipient or already settled, a counterparty other than the payer,
  -- an unknown recipient, without a logged session or without level 4 on
  -- the settlement documents' key. One unit (its own transaction, or behind
  -- a savepoint inside the caller's); the advance's row is locked, so two
  -- stations never settle it twice. The tables are reached through the
  -- logon schema's views. Answers GUID44 and GUID56.
BEGIN
  DECLARE v_rodzaj INT DEFAULT NULL;
  DECLARE v_isro INT;
  DECLARE v_rozl DECIMAL(19,4);
  DECLARE v_kontr, v_platnik VARCHAR(38);
  DECLARE v_datawystaw, v_datasprzed, v_dataplatnosci DATE;
  DECLARE v_nrdokfin, v_nrwewn VARCHAR(50);
  DECLARE v_brutto DECIMAL(19,4);
  DECLARE v_opis VARCHAR(250);
  DECLARE v_rnazwa VARCHAR(250) DEFAULT NULL;
  DECLARE v_rsymbol VARCHAR(30);
  DECLARE v_knazwa VARCHAR(250) DEFAULT '';
  DECLARE v_ksymbol VARCHAR(30) DEFAULT '';
  DECLARE v_g44 VARCHAR(38) DEFAULT CONCAT('{', UPPER(UUID()), '}');
  DECLARE v_g56 VARCHAR(38) DEFAULT CONCAT('{', UPPER(UUID()), '}');
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_started INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_started AND v_own THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT opng_rozlicz_zaliczke_sp;
    END IF;
    RESIGNAL;
  END;

  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF _sys_right_level(_opng_rodzaj_klucz(44)) < 4 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnień do tworzenia dokumentów rozrachunkowych.';
  END IF;

  IF v_own THEN
    START TRANSACTION;
  ELSE
    SAVEPOINT opng_rozlicz_zaliczke_sp;
  END IF;
  SET v_started = 1;

  SELECT rodzaj, Is_RO, CRozliczoneWal, kontrGUID, platnikGUID, datawystaw, datasprzed, dataplatnosci, nrdokfin,
         nrwewn, brutto, opis
    INTO v_rodzaj, v_isro, v_rozl, v_kontr, v_platnik, v_datawystaw, v_datasprzed, v_dataplatnosci, v_nrdokfin,
         v_nrwewn, v_brutto, v_opis
    FROM @AUTH@.opng WHERE GUID = p_guid AND deleted = 0 FOR UPDATE;
  IF v_rodzaj IS NULL OR v_rodzaj NOT IN (5, 6, 23, 24) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Nieprawidłowy dokument. Funkcja jest dostępna tylko dla dokumentów ZP i ZT';
  END IF;
  IF v_isro >= 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Rozliczenie dla zaliczkobiorcy już zostało stworzone.';
  END IF;
  IF v_rozl <> 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dokument jest już rozliczony!';
  END IF;
  IF v_kontr <> v_platnik THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Pola "kontrahent" i "płatnik" muszą być takie same!';
  END IF;
  SELECT nazwa, symbol INTO v_rnazwa, v_rsymbol FROM @AUTH@.kontrah WHERE guid = p_odbiorca LIMIT 1;
  IF v_rnazwa IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego zaliczkobiorcy.';
  END IF;
  SELECT nazwa, symbol INTO v_knazwa, v_ksymbol FROM @AUTH@.kontrah WHERE guid = v_kontr LIMIT 1;

  INSERT INTO @AUTH@.opng (GUID, rodzaj, kontrGUID, platnikGUID, KontrNazwa, kontrsymbol, datawystaw, datasprzed,
                           dataplatnosci, nrdokfin, nrwewn, brutto, zaplacono, opis, deleted)
  VALUES (v_g44, 44, p_odbiorca, p_odbiorca, v_rnazwa, v_rsymbol, v_datawystaw, v_datasprzed, v_dataplatnosci,
          v_nrdokfin, v_nrwewn, v_brutto, 0, v_opis, 0),
         (v_g56, 56, v_kontr, v_kontr, IFNULL(v_knazwa, ''), IFNULL(v_ksymbol, ''), v_datawystaw, v_datasprzed,
          v_dataplatnosci, v_nrdokfin, v_nrwewn, 0, v_brutto, LEFT(CONCAT('Rozliczenie zaliczki ', v_rnazwa), 250),
          0);
  UPDATE @AUTH@.opng SET Is_RO = 1 WHERE GUID = p_guid;

  IF v_own THEN
    COMMIT;
  ELSE
    RELEASE SAVEPOINT opng_rozlicz_zaliczke_sp;
  END IF;
  SELECT v_g44 AS GUID44, v_g56 AS GUID56;
END
