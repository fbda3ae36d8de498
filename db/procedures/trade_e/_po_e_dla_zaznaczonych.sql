CREATE OR REPLACE PROCEDURE _po_e_dla_zaznaczonych(IN p_action VARCHAR(40), IN p_from VARCHAR(10), IN p_guid VARCHAR(38),
                                                   IN p1 VARCHAR(255), IN p2 VARCHAR(255), IN p3 VARCHAR(255),
                                                   IN p4 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The positions form's bulk actions on this session's copy of the
  -- document p_guid (p_from 'OP'): they act on the positions whose Tag is 1
  -- (the client writes the ticks into the copy first), some on all.
  -- Numbers come as the form writes them ("%18.6f": blanks, a sign, digits
  -- and a point), keys as decimal integers, dates as yyyy-mm-dd; anything
  -- else is refused before a row changes.
  --   'SetRabatForTag' p1: the discount (at most 100);
  --   'ZwiekszRabatO' p1: the discount plus p1;
  --   'ZwiekszRabatRazy' p1: the discount times (1 + p1 / 100);
  --   'ZmienaRabatOdCenyZRabat' p1: the price after discount lowered by p1
  --     percent (raised for a negative p1), the discount that gives it;
  --     a discount reached by the three above stays within -999 .. 100;
  --   'SetVatForTag' p1: a VAT rate's id;
  --   'rodzaj_przeliczenia' p1: the calculation kind 0 .. 7; p2 '1': every
  --     position of the document, not only the tagged ones;
  --   'ZmianaIdnCennika' p1: the price class, then the positions' prices by
  --     the price road (_pozycje_cenyrabat_oppo_e);
  --   'TerminRealizacji' p1: the date of realisation;
  --   'StawkaCelna' p1: the customs rate;
  --   'ZmianaSymbolu' p1: the kind of symbols (TypSymbolow);
  --   'Nalicz_Ceny_i_Rabat': the prices by the price road;
  --   'delete.for.tag', 'delete.for.untag': the tagged / the other positions
  --     go, with their instances;
  --   'DeleteAllIloscIsZero': every position of quantity 0 goes;
  --   'Katcole' p1 the key, p2 the column 'kat0' .. 'kat4': that category
  --     column of the tagged positions.
  -- Each call is one transaction (refused inside the caller's): the changed
  -- positions are recalculated and the VAT table and totals follow.
  -- p_from 'ZM': the same on this session's copy of the order p_guid
  -- (_po_e_dla_zaznaczonych_zm), the values checked here first.
body: BEGIN
  DECLARE v_num DECIMAL(30,6) DEFAULT NULL;
  DECLARE v_int INT DEFAULT NULL;
  DECLARE v_date DATE DEFAULT NULL;
  DECLARE v_all TINYINT DEFAULT 0;
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_pos VARCHAR(38);
  DECLARE c_tagged CURSOR FOR
    SELECT GUID FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid AND Tag = 1 AND IdnTowr <> '' ORDER BY lp, idn;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;

  IF IFNULL(p_from, '') NOT IN ('OP', 'ZM') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_po_e_dla_zaznaczonych: nieznany rodzaj kopii.';
  END IF;
  IF IFNULL(p_action, '') NOT IN ('SetRabatForTag', 'ZwiekszRabatO', 'ZwiekszRabatRazy', 'ZmienaRabatOdCenyZRabat',
                                  'SetVatForTag', 'rodzaj_przeliczenia', 'ZmianaIdnCennika', 'TerminRealizacji',
                                  'StawkaCelna', 'ZmianaSymbolu', 'Nalicz_Ceny_i_Rabat', 'delete.for.tag',
                                  'delete.for.untag', 'DeleteAllIloscIsZero', 'Katcole') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_po_e_dla_zaznaczonych: nieznana akcja.';
  END IF;

  -- The value, checked before anything is written.
  IF p_action IN ('SetRabatForTag', 'ZwiekszRabatO', 'ZwiekszRabatRazy', 'ZmienaRabatOdCenyZRabat', 'StawkaCelna') THEN
    IF TRIM(IFNULL(p1, '')) NOT REGEXP '^[-+]?[0-9]{1,14}([.][0-9]{0,6})?$' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawna wartość liczbowa.';
    END IF;
    SET v_num = CAST(TRIM(p1) AS DECIMAL(30,6));
    IF p_action = 'SetRabatForTag' AND (v_num > 100 OR v_num < -999) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Rabat musi mieścić się w granicach od -999 do 100%.';
    END IF;
    IF p_action = 'StawkaCelna' AND (v_num < 0 OR v_num > 999) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Stawka celna musi mieścić się w granicach od 0 do 999%.';
    END IF;
  ELSEIF p_action IN ('SetVatForTag', 'rodzaj_przeliczenia', 'ZmianaIdnCennika', 'ZmianaSymbolu', 'Katcole') THEN
    IF TRIM(IFNULL(p1, '')) NOT REGEXP '^-?[0-9]{1,9}$' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny klucz.';
    END IF;
    SET v_int = CAST(TRIM(p1) AS SIGNED);
    IF p_action = 'rodzaj_przeliczenia' AND (v_int < 0 OR v_int > 7) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny rodzaj przeliczenia.';
    END IF;
    IF p_action = 'SetVatForTag' AND NOT EXISTS (SELECT 1 FROM @AUTH@.erp_vat WHERE ID = v_int) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej stawki VAT.';
    END IF;
    IF p_action = 'Katcole' AND IFNULL(p2, '') NOT IN ('kat0', 'kat1', 'kat2', 'kat3', 'kat4') THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawna kolumna kategorii.';
    END IF;
    SET v_all = p_action = 'rodzaj_przeliczenia' AND IFNULL(p2, '') = '1';
  ELSEIF p_action = 'TerminRealizacji' THEN
    IF IFNULL(p1, '') NOT REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' OR STR_TO_DATE(p1, '%Y-%m-%d') IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawna data.';
    END IF;
    SET v_date = STR_TO_DATE(p1, '%Y-%m-%d');
  END IF;

  IF p_from = 'ZM' THEN
    CALL _po_e_dla_zaznaczonych_zm(p_action, p_guid, v_num, v_int, v_date, v_all, IFNULL(p2, ''));
    LEAVE body;
  END IF;
  CALL _ng_e_no_transaction();
  CALL _ng_e_own(p_guid, '');
  BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
      SET @ng_e_bulk = NULL;
      ROLLBACK;
      RESIGNAL;
    END;
    START TRANSACTION;
    -- The copy's header row is held for the call: two calls of one copy
    -- (two windows of a session) follow each other.
    DO (SELECT COUNT(*) FROM @AUTH@.opng_e WHERE GUID = p_guid FOR UPDATE);
    CASE p_action
      WHEN 'SetRabatForTag' THEN
        UPDATE @AUTH@.oppo_e SET rabat = v_num WHERE IdnOper_e = p_guid AND Tag = 1;
      WHEN 'ZwiekszRabatO' THEN
        UPDATE @AUTH@.oppo_e SET rabat = LEAST(100, GREATEST(-999, ROUND(rabat + v_num, 4)))
         WHERE IdnOper_e = p_guid AND Tag = 1;
      WHEN 'ZwiekszRabatRazy' THEN
        UPDATE @AUTH@.oppo_e SET rabat = LEAST(100, GREATEST(-999, ROUND(rabat * (1 + v_num / 100), 4)))
         WHERE IdnOper_e = p_guid AND Tag = 1;
      WHEN 'ZmienaRabatOdCenyZRabat' THEN
        UPDATE @AUTH@.oppo_e
           SET rabat = LEAST(100, GREATEST(-999, ROUND(100 - (100 - rabat) * (1 - v_num / 100), 4)))
         WHERE IdnOper_e = p_guid AND Tag = 1;
      WHEN 'SetVatForTag' THEN
        UPDATE @AUTH@.oppo_e SET idnvat = v_int WHERE IdnOper_e = p_guid AND Tag = 1;
      WHEN 'rodzaj_przeliczenia' THEN
        UPDATE @AUTH@.oppo_e SET Rodzaj_Przeliczenia = v_int WHERE IdnOper_e = p_guid AND (Tag = 1 OR v_all);
      WHEN 'ZmianaIdnCennika' THEN
        UPDATE @AUTH@.oppo_e SET idncennik = v_int WHERE IdnOper_e = p_guid AND Tag = 1;
      WHEN 'TerminRealizacji' THEN
        UPDATE @AUTH@.oppo_e SET terminrealizacji = v_date WHERE IdnOper_e = p_guid AND Tag = 1;
      WHEN 'StawkaCelna' THEN
        UPDATE @AUTH@.oppo_e SET stawkacla = v_num WHERE IdnOper_e = p_guid AND Tag = 1;
      WHEN 'ZmianaSymbolu' THEN
        UPDATE @AUTH@.oppo_e SET TypSymbolow = v_int WHERE IdnOper_e = p_guid AND Tag = 1;
      WHEN 'Katcole' THEN
        UPDATE @AUTH@.oppo_e
           SET kat0 = IF(p2 = 'kat0', v_int, kat0), kat1 = IF(p2 = 'kat1', v_int, kat1),
               kat2 = IF(p2 = 'kat2', v_int, kat2), kat3 = IF(p2 = 'kat3', v_int, kat3),
               kat4 = IF(p2 = 'kat4', v_int, kat4)
         WHERE IdnOper_e = p_guid AND Tag = 1;
      WHEN 'Nalicz_Ceny_i_Rabat' THEN
        DO 0;
      ELSE
        -- The deletions: the instances of the positions first, then the
        -- positions; the VAT table is summed again below.
        SET @ng_e_bulk = 1;
        DELETE i FROM @AUTH@.oppo_instancje_e i JOIN @AUTH@.oppo_e e ON e.GUID = i.GUID_oppo
         WHERE e.IdnOper_e = p_guid AND i.IdnOper_e = p_guid
           AND ((p_action = 'delete.for.tag' AND e.Tag = 1) OR (p_action = 'delete.for.untag' AND e.Tag <> 1)
                OR (p_action = 'DeleteAllIloscIsZero' AND e.ilosc = 0));
        DELETE FROM @AUTH@.oppo_e
         WHERE IdnOper_e = p_guid
           AND ((p_action = 'delete.for.tag' AND Tag = 1) OR (p_action = 'delete.for.untag' AND Tag <> 1)
                OR (p_action = 'DeleteAllIloscIsZero' AND ilosc = 0));
        SET @ng_e_bulk = NULL;
    END CASE;
    IF p_action IN ('ZmianaIdnCennika', 'Nalicz_Ceny_i_Rabat') THEN
      OPEN c_tagged;
      tagged: LOOP
        FETCH c_tagged INTO v_pos;
        IF v_done THEN
          LEAVE tagged;
        END IF;
        CALL _pozycje_cenyrabat_oppo_e('', v_pos, FALSE, TRUE, '', '');
      END LOOP;
      CLOSE c_tagged;
    END IF;
    CALL _po_e_recalc(p_guid, '');
    CALL _ng_e_totals(p_guid, IF(p_action IN ('delete.for.tag', 'delete.for.untag', 'DeleteAllIloscIsZero'), 1, 0));
    COMMIT;
  END;
END
