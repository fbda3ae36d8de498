CREATE OR REPLACE PROCEDURE geo_kelt_adr_link_Insert(IN p_action VARCHAR(20), IN p_guid VARCHAR(38),
                                                     IN p_obj VARCHAR(38), IN p_table VARCHAR(38), IN p_nr INT,
                                                     IN p6 VARCHAR(50), IN p_country VARCHAR(8), IN p8 VARCHAR(50),
                                                     IN p9 VARCHAR(50))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- 'init': an empty address row of the object under the given key. A key
  -- that exists already keeps its row as it is (an address of another
  -- object is never taken over).
BEGIN
  IF p_action <> 'init' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'geo_kelt_adr_link_Insert: nieznana operacja.';
  END IF;
  IF TRIM(IFNULL(p_guid, '')) = '' OR TRIM(IFNULL(p_obj, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak klucza adresu lub obiektu.';
  END IF;
  INSERT INTO geo_kelt_adr_link (GUID, objGUID, objTable, IDCountry)
    VALUES (p_guid, p_obj, IFNULL(p_table, ''), IF(IFNULL(p_country, '') = '', 'PL', p_country))
    ON DUPLICATE KEY UPDATE GUID = GUID;
END
