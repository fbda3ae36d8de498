CREATE OR REPLACE PROCEDURE opng_Kancelaria_Zmien_Rodzaj(IN p_action VARCHAR(30), IN p_guid VARCHAR(38),
                                                         IN p1 VARCHAR(255), IN p2 VARCHAR(255),
                                                         IN p3 VARCHAR(255), IN p4 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- A registry-office document (kind 104 "ZP NN" or 111 "KN IN") becomes a
  -- purchase document of another kind:
  --  'init'            one row: MozliwaZmiana "OK", "ASK" (the text
  --                    MozliwaZmiana_Ask_Msg is asked) or "STOP." and the
  --                    reason's word (the text tells why not), New_Rodzaj the present kind,
  --                    ASK_o_FVdoPZ_fvrudowz -1 (ask whether an invoice takes
  --                    the goods itself) with its question, KontrGUID;
  --  'SELECT.rodzaje'  the kinds the document may take (Rodzaj, Nazwa, Opis,
  --                    MA_Magzyny, IS_Rozchod, FVdoWZPZ); none while it may
  --                    not change;
  --  'UPDATE.rodzaj'   p2 the new kind, p3 1 when warehouse documents take
  --                    the goods (FVRUdoWZ), p4 the warehouse;
  --  'KOR.init'        p2 the GUID of the document the new correction corrects.
  -- Only a stored document the session's person sees in the registry office
  -- (an administrator every one, another person those of his user groups),
  -- not closed, not open on an edit copy, and only when he may edit both
  -- its present and its new kind's group (level 4), and into or out of a
  -- warehouse he has the right on (_opng_magazyn_poziom). Values are compared as
  -- values; a refused change signals its reason and writes nothing.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_rodzaj INT;
  DECLARE v_status INT;
  DECLARE v_group VARCHAR(38);
  DECLARE v_kontr VARCHAR(38);
  DECLARE v_key VARCHAR(50);
  DECLARE v_positions INT DEFAULT 0;
  DECLARE v_state VARCHAR(20) DEFAULT 'OK';
  DECLARE v_text VARCHAR(500) DEFAULT '';
  DECLARE v_new INT;
  DECLARE v_new_group INT;
  DECLARE v_new_dir INT;
  DECLARE v_new_attach INT;
  DECLARE v_new_key VARCHAR(50);
  DECLARE v_warehouse INT DEFAULT 0;
  DECLARE v_source_guid VARCHAR(38);
  DECLARE v_source_nr VARCHAR(50);
  DECLARE v_source_date DATE;

  IF p_action IS NULL OR p_action NOT IN ('init', 'SELECT.rodzaje', 'UPDATE.rodzaj', 'KOR.init') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'opng_Kancelaria_Zmien_Rodzaj: nieznana operacja.';
  END IF;

  SELECT o.rodzaj, o.status, o.ugrpGUID, o.KontrGUID, _opng_rodzaj_klucz(o.rodzaj)
    INTO v_rodzaj, v_status, v_group, v_kontr, v_key
    FROM @AUTH@.opng o
   WHERE o.GUID = IFNULL(p_guid, '') AND IFNULL(p_guid, '') <> '' AND o.deleted = 0 AND o.nrdokfin <> 'LOCKED'
   LIMIT 1;

  -- Why the document may not change (the same for every action).
  IF v_person IS NULL THEN
    SET v_state = 'STOP.sesja', v_text = 'Brak zalogowanej sesji programu na tym połączeniu.';
  ELSEIF v_rodzaj IS NULL THEN
    SET v_state = 'STOP.brak', v_text = 'Nie znaleziono dokumentu.';
  ELSEIF NOT EXISTS (SELECT 1 FROM @AUTH@._user_accounts WHERE osobaGUID = v_person AND Administrator <> 0)
         AND NOT EXISTS (SELECT 1 FROM @AUTH@.grupy_osob WHERE grupaGUID = v_group AND osobaGUID = v_person) THEN
    SET v_state = 'STOP.brak', v_text = 'Nie znaleziono dokumentu.';
  ELSEIF p_action <> 'KOR.init' AND v_rodzaj NOT IN (104, 111) THEN
    SET v_state = 'STOP.rodzaj', v_text = 'Rodzaj zmienia się tylko dokumentom kancelarii (ZP NN, KN IN).';
  ELSEIF v_status = 3 THEN
    SET v_state = 'STOP.zamkniety', v_text = 'Dokument jest zamknięty: jego rodzaju nie można zmienić.';
  ELSEIF _sys_right_level(v_key) < 4 THEN
    SET v_state = 'STOP.prawa',
        v_text = CONCAT('Nie masz uprawnień do modyfikowania tych danych.\r\nMiejsce uprawnienia:\r\n"', v_key, '"');
  ELSEIF EXISTS (SELECT 1 FROM @AUTH@.opng_e WHERE GUID = p_guid) THEN
    SET v_state = 'STOP.edycja', v_text = 'Dokument jest właśnie edytowany: jego rodzaju nie można teraz zmienić.';
  ELSE
    SELECT COUNT(*) INTO v_positions FROM @AUTH@.oppo WHERE GUIDNg = p_guid;
    IF v_positions > 0 THEN
      SET v_state = 'ASK', v_text = CONCAT('Dokument ma już pozycje (', v_positions,
                                           '). Czy mimo to zmienić jego rodzaj?');
    END IF;
  END IF;

  IF p_action = 'init' THEN
    SELECT CAST(v_state AS CHAR(20)) AS MozliwaZmiana, CAST(v_text AS CHAR(500)) AS MozliwaZmiana_Ask_Msg,
           IFNULL(v_rodzaj, -1) AS New_Rodzaj, -1 AS ASK_o_FVdoPZ_fvrudowz,
           CAST(CONCAT('Czy faktura ma sama przyjąć towar na magazyn?\r\n',
                       '(Nie: towar przyjmą dokumenty PZ dołączone do faktury)') AS CHAR(250)) AS ASK_o_FVdoPZ_Ask_Msg,
           CAST(IFNULL(v_kontr, '') AS CHAR(38)) AS KontrGUID;
  ELSEIF p_action = 'SELECT.rodzaje' THEN
    -- The purchase kinds (groups ZT and ZP, the delivery-difference
    -- protocol aside) and the registry office's two, those in use.
    SELECT k.rodzaj AS Rodzaj, IFNULL(d.nazwa, '') AS Nazwa, IFNULL(d.opis, '') AS Opis,
           IF(k.kierunek_mag IN (0, 1, 2), 1, 0) AS MA_Magzyny, IF(k.kierunek_mag = 2, 1, 0) AS IS_Rozchod,
           k.dolacz_mag AS FVdoWZPZ
      FROM @AUTH@._opng_kinds k LEFT JOIN @AUTH@.operdoc d ON d.rodzaj = k.rodzaj
     WHERE LEFT(v_state, 4) <> 'STOP' AND k.valid = 1 AND IFNULL(d.valid, 1) <> 0 AND k.rodzaj <> v_rodzaj
       AND (k.grupa IN (1, 4) AND k.rodzaj <> 64 OR k.rodzaj IN (104, 111))
     ORDER BY k.grupa, k.rodzaj;
  ELSE
    IF LEFT(v_state, 4) = 'STOP' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
    END IF;
    IF p_action = 'UPDATE.rodzaj' THEN
      SET v_new = IF(IFNULL(p2, '') REGEXP '^[0-9]{1,3}$', CAST(p2 AS SIGNED), -1);
      SELECT grupa, kierunek_mag, dolacz_mag, _opng_rodzaj_klucz(rodzaj)
        INTO v_new_group, v_new_dir, v_new_attach, v_new_key
        FROM @AUTH@._opng_kinds
       WHERE rodzaj = v_new AND valid = 1 AND rodzaj <> v_rodzaj
         AND (grupa IN (1, 4) AND rodzaj <> 64 OR rodzaj IN (104, 111));
      IF v_new_group IS NULL OR EXISTS (SELECT 1 FROM @AUTH@.operdoc WHERE rodzaj = v_new AND valid = 0) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dokument nie może przyjąć tego rodzaju.';
      END IF;
      IF _sys_right_level(v_new_key) < 4 THEN
        SET v_text = CONCAT('Nie masz uprawnień do tworzenia tych danych.\r\nMiejsce uprawnienia:\r\n"',
                            v_new_key, '"');
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
      END IF;
      IF v_new_dir IN (0, 1, 2) THEN
        SET v_warehouse = IF(IFNULL(p4, '') REGEXP '^[0-9]{1,9}$', CAST(p4 AS SIGNED), 0);
        IF NOT EXISTS (SELECT 1 FROM @AUTH@.Magazyny WHERE IdnMagazynu = v_warehouse AND v_warehouse > 0) THEN
          SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego magazynu.';
        END IF;
        -- The right to issue from it (an issuing kind) or receive into it.
        IF _opng_magazyn_poziom(v_warehouse, v_new_dir = 2) < 1 THEN
          SET v_text = CONCAT('Nie masz uprawnień do ', IF(v_new_dir = 2, 'rozchodu z magazynu ', 'przyjęć na magazyn '),
                              v_warehouse, '.');
          SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
        END IF;
      END IF;
      -- The kind, the group and the warehouse of the stock direction change
      -- together, and only while the document is still the registry
      -- office's and open (another station may have changed it meanwhile).
      UPDATE @AUTH@.opng
         SET rodzaj = v_new, grupaoper = v_new_group,
             zmagazynu = IF(v_new_dir IN (1, 2), v_warehouse, 0), domagazynu = IF(v_new_dir = 0, v_warehouse, 0),
             FVRUdoWZ = IF(v_new_attach = 1 AND IFNULL(p3, '') = '1', 1, 0)
       WHERE GUID = p_guid AND deleted = 0 AND rodzaj = v_rodzaj AND rodzaj IN (104, 111) AND status <> 3;
      IF ROW_COUNT() = 0 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dokument zmienił się w międzyczasie: jego rodzaju nie zmieniono.';
      END IF;
    ELSE
      -- 'KOR.init': the document is now a correction; the corrected one is
      -- a stored document of the same counterparty whose kind this kind
      -- corrects, and one the person may see.
      IF NOT EXISTS (SELECT 1 FROM @AUTH@._opng_kinds WHERE rodzaj = v_rodzaj AND klasa = 1 AND grupa IN (1, 4)) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dokument nie jest korektą.';
      END IF;
      SELECT o.GUID, o.nrdokfin, o.datawystaw INTO v_source_guid, v_source_nr, v_source_date
        FROM @AUTH@.opng o JOIN @AUTH@._opng_kinds k ON k.rodzaj = o.rodzaj
       WHERE o.GUID = IFNULL(p2, '') AND o.GUID <> p_guid AND o.deleted = 0 AND o.nrdokfin <> 'LOCKED'
         AND o.KontrGUID = v_kontr AND k.rodzaj_korekty = v_rodzaj
         AND _sys_right_level(_opng_rodzaj_klucz(o.rodzaj)) >= 1
       LIMIT 1;
      IF v_source_guid IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie znaleziono dokumentu korygowanego.';
      END IF;
      UPDATE @AUTH@.opng
         SET korektaGUID = v_source_guid, korektanrdokfin = v_source_nr, korektadata = v_source_date,
             RokKorekty = IFNULL(YEAR(v_source_date), 0)
       WHERE GUID = p_guid AND deleted = 0 AND status <> 3;
    END IF;
  END IF;
END
