CREATE OR REPLACE FUNCTION _opng_rodzaj_klucz(p_rodzaj INT)
  RETURNS VARCHAR(50)
  READS SQL DATA SQL SECURITY DEFINER
  -- The rights key that governs a document of the kind: the key of its
  -- kind group (the server's table of the built-in kinds, _opng_kinds),
  -- "opng|poziom" for a kind outside it or a group without a key of its own.
BEGIN
  DECLARE v_grupa INT DEFAULT NULL;
  SELECT grupa INTO v_grupa FROM @AUTH@._opng_kinds WHERE rodzaj = p_rodzaj;
  RETURN IFNULL(ELT(MOD(v_grupa, 128) + 1, 'opng|rodzaj|ST', 'opng|rodzaj|ZT', 'opng|rodzaj|MG', 'opng|rodzaj|SI',
                    'opng|rodzaj|ZP', 'opng|rodzaj|WE', 'opng|rodzaj|KS', 'zmng|poziom', 'opng|rodzaj|PR',
                    'opng|rodzaj|BN', 'opng|rodzaj|KT', 'opng|rodzaj|RO', 'opng|rodzaj|SE', 'opng|rodzaj|KA',
                    NULL, NULL, NULL, 'opng|rodzaj|NN'),
                'opng|poziom');
END
